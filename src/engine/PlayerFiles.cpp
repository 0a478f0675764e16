/*
 * Finds and reads a player model's files through a reader supplied by the caller. Paths are built
 * from the model's directory and each part's file stem. LoadPlayer reads the three models and
 * animation.cfg, while the candidate lists give the skin and icon files in search order for
 * LoadPartSkin and IconProblem. Model failures become ModelError, but an animation.cfg failure and
 * icon problems come back as text.
 */
#include "engine/PlayerFiles.h"

#include "engine/ImageLoad.h"
#include "engine/ModelError.h"

namespace vendrimoor {

// The model name is inserted as given.
std::string PlayerDirectory(const std::string& model) {
  return "models/players/" + model + "/";
}

std::string_view PartFileStem(PlayerPart part) {
  switch (part) {
  case PlayerPart::Legs:
    return "lower";
  case PlayerPart::Torso:
    return "upper";
  case PlayerPart::Head:
    break;
  }
  return "head";
}

namespace {

// Both a reader exception and a missing file become ModelError carrying the path, so callers see
// one kind of failure.
std::string ReadOrFail(const ReadGameFile& read, const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = read(path);
  } catch (const std::exception& error) {
    throw ModelError(path, error.what());
  }
  if (!bytes) {
    throw ModelError(path, "the game has no such file");
  }
  return std::move(*bytes);
}

} // namespace

PlayerFiles LoadPlayer(const ReadGameFile& read, const std::string& model) {
  const std::string dir = PlayerDirectory(model);
  PlayerFiles files;
  const auto load = [&](PlayerPart part) {
    const std::string path = dir + std::string(PartFileStem(part)) + ".md3";
    return ReadMd3(ReadOrFail(read, path), path);
  };
  // Parts load as legs, torso, head in turn; the first that fails throws and leaves later models
  // and animation.cfg unread.
  files.Models.Lower = load(PlayerPart::Legs);
  files.Models.Upper = load(PlayerPart::Torso);
  files.Models.Head = load(PlayerPart::Head);
  const std::string cfg = dir + "animation.cfg";
  // Only ModelError is caught here, whether from the read or from the parse, and its text is kept;
  // other exceptions still propagate.
  try {
    files.Animations = ParseAnimationConfig(ReadOrFail(read, cfg), cfg);
  } catch (const ModelError& error) {
    files.AnimationProblem = error.what();
  }
  return files;
}

std::vector<std::string> PartSkinCandidates(const std::string& model, PlayerPart part,
                                            const std::string& skin, GameTeam team) {
  const std::string dir = PlayerDirectory(model);
  const std::string base(PartFileStem(part));
  // For model m, skin s and no team, the torso gives models/players/m/upper_s_default.skin and
  // then models/players/m/upper_s.skin. The head gives models/players/m/s/head_default.skin and
  // then models/players/m/head_s.skin.
  const std::string mode = team ? std::string(TeamName(*team)) : "default";
  if (part == PlayerPart::Head) {
    return {dir + skin + "/head_" + mode + ".skin",
            dir + "head_" + (team ? mode : skin) + ".skin"};
  }
  if (team) {
    return {dir + base + "_" + skin + "_" + mode + ".skin", dir + base + "_" + mode + ".skin"};
  }
  return {dir + base + "_" + skin + "_default.skin", dir + base + "_" + skin + ".skin"};
}

std::vector<std::string> IconCandidates(const std::string& model, const std::string& skin,
                                        GameTeam team) {
  const std::string dir = PlayerDirectory(model);
  const std::string mode = team ? std::string(TeamName(*team)) : "default";
  return {dir + skin + "/icon_" + mode + ".tga", dir + "icon_" + (team ? mode : skin) + ".tga"};
}

std::optional<Skin> LoadPartSkin(const ReadGameFile& read, const std::string& model,
                                 PlayerPart part, const std::string& skin, GameTeam team) {
  // Only the first file the reader has is parsed, and later candidates are not consulted whatever
  // that file holds. Reader exceptions become ModelError naming the path.
  for (const std::string& path : PartSkinCandidates(model, part, skin, team)) {
    std::optional<std::string> bytes;
    try {
      bytes = read(path);
    } catch (const std::exception& error) {
      throw ModelError(path, error.what());
    }
    if (bytes) {
      return ParseSkin(*bytes);
    }
  }
  return std::nullopt;
}

std::string IconProblem(const ReadGameFile& read, const std::string& model,
                        const std::string& skin, GameTeam team) {
  const std::vector<std::string> candidates = IconCandidates(model, skin, team);
  // The search stops at the first file that exists. A judgement that stops the game gives its
  // sentence, and any other judgement gives an empty string.
  for (const std::string& path : candidates) {
    std::optional<std::string> bytes;
    try {
      bytes = read(path);
    } catch (const std::exception& error) {
      // Unlike LoadPartSkin, a read failure here is returned as text, not thrown.
      return path + ": " + error.what();
    }
    if (!bytes) {
      continue;
    }
    const ImageJudgement judged = JudgeImage(path, *bytes);
    if (StopsTheGame(judged)) {
      return path + ": " + GameStopSentence(judged);
    }
    return {};
  }
  // Without a team only the second candidate, icon_<skin>.tga, is named in the message.
  return (team ? candidates.front() + " and " + candidates.back() + " are missing"
               : candidates.back() + " is missing") +
         "; the game rejects the whole skin and shows its default model instead";
}

} // namespace vendrimoor
