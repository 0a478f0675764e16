#include "engine/PlayerFiles.h"

#include "engine/ImageLoad.h"
#include "engine/ModelError.h"

namespace vendrimoor {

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
  files.Models.Lower = load(PlayerPart::Legs);
  files.Models.Upper = load(PlayerPart::Torso);
  files.Models.Head = load(PlayerPart::Head);
  const std::string cfg = dir + "animation.cfg";
  try {
    files.Animations = ParseAnimationConfig(ReadOrFail(read, cfg), cfg);
  } catch (const ModelError& error) {
    files.AnimationProblem = error.what();
  }
  return files;
}

std::vector<std::string> PartSkinCandidates(const std::string& model, PlayerPart part,
                                            const std::string& skin) {
  const std::string stem = PlayerDirectory(model) + std::string(PartFileStem(part)) + "_" + skin;
  return {stem + "_default.skin", stem + ".skin"};
}

std::optional<Skin> LoadPartSkin(const ReadGameFile& read, const std::string& model,
                                 PlayerPart part, const std::string& skin) {
  for (const std::string& path : PartSkinCandidates(model, part, skin)) {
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
                        const std::string& skin) {
  const std::string path = PlayerDirectory(model) + "icon_" + skin + ".tga";
  std::optional<std::string> bytes;
  try {
    bytes = read(path);
  } catch (const std::exception& error) {
    return path + ": " + error.what();
  }
  if (!bytes) {
    return path + " is missing; the game rejects the whole skin and shows its default model "
                  "instead";
  }
  const ImageJudgement judged = JudgeImage(path, *bytes);
  if (judged.Load == ImageLoad::Drops || judged.Load == ImageLoad::Quits) {
    return path + ": the game stops with \"" + judged.Reason + "\" and " +
           (judged.Load == ImageLoad::Quits ? "quits" : "drops to the menu");
  }
  return {};
}

} // namespace vendrimoor
