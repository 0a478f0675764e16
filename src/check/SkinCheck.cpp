/*
 * Checks a player skin the way the game would load it and turns each problem into a Finding with a
 * severity, a file and a sentence. CheckSkin builds one Checker per call. Its run reads the three
 * .md3 models first, where a missing or broken one throws CheckError and ends the check. It then
 * reads the animation file and, for every mode, judges each part's skin file, its shader names and
 * images, and the icon. Findings are stored without duplicates and sorted errors first; shader
 * scripts and images are loaded once per Checker, and judged_ records every file read.
 */
#include "check/SkinCheck.h"

#include "engine/Animation.h"
#include "engine/ImageLoad.h"
#include "engine/Md3.h"
#include "engine/PlayerFiles.h"
#include "engine/ModelError.h"
#include "engine/ShaderResolve.h"
#include "engine/ShaderScripts.h"
#include "engine/Skin.h"
#include "platform/FileError.h"
#include "state/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace vendrimoor {

namespace {

// The three part stems in the order the models are read. The size of this array, 3, is also the
// part count that run and reportTeamFallbacks compare the team fallbacks against.
constexpr std::array<const char*, 3> Parts = {"head", "upper", "lower"};

constexpr const char* Rejected =
    "the game rejects the whole skin and shows its default model instead.";

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string NameOf(std::string_view path) {
  // Keeps what follows the last slash or backslash: "models/players/x/head.skin" gives
  // "head.skin", and a name with neither comes back whole.
  const auto slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  // An empty list gives an empty text, and a single item comes back alone.
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      text += i + 1 == items.size() ? " and " : ", ";
    }
    text += items[i];
  }
  return text;
}

int PowerOfTwoBelow(int size) {
  // The largest power of two not above size: 300 gives 256 and 256 gives 256. A size of 0 or less
  // gives 1.
  int power = 1;
  while (power * 2 <= size) {
    power *= 2;
  }
  return power;
}

bool PowerOfTwo(int size) {
  // Zero and negative sizes are false. 64 & 63 is 0, so 64 counts, while 96 & 95 is 64, so 96 does
  // not.
  return size > 0 && (size & (size - 1)) == 0;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
  // Levenshtein distance kept in one row, where insertion, deletion and substitution each cost 1.
  // row[j] holds the distance from a's first i letters to b's first j, and diagonal holds the
  // previous row's value at j-1. For example, "h_haed" against "h_head" is 2: two substitutions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Holds one check. team_ and teamFallbacks_ describe the mode being judged and are reset for every
// mode in run; the image cache, the shader index and the findings last for the whole check.
class Checker {
public:
  Checker(const ArchiveOverlay& files, std::string model, std::string skin,
          std::vector<GameTeam> modes)
      : files_(files), model_(std::move(model)), skin_(std::move(skin)), modes_(std::move(modes)),
        dir_("models/players/" + model_ + "/"),
        images_([this](const std::string& path) -> std::optional<std::string> {
          // The image loader finds each path in the overlay and records it in judged_ before
          // reading, so every image the resolver loads is also listed as a read file; an absent
          // path gives nullopt.
          const auto file = files_.find(path);
          if (!file) {
            return std::nullopt;
          }
          judge(file->Path);
          return files_.read(*file);
        }) {}

  // The files the check read, in the order it read them.
  std::vector<std::string> judged_;

  std::vector<Finding> run();

private:

  void error(const std::string& file, std::string sentence) {
    add(Severity::Error, file, std::move(sentence));
  }
  void warning(const std::string& file, std::string sentence) {
    add(Severity::Warning, file, std::move(sentence));
  }
  void judge(const std::string& path) {
    // Keeps the order of first reads; a path read again is not added a second time.
    if (std::find(judged_.begin(), judged_.end(), path) == judged_.end()) {
      judged_.push_back(path);
    }
  }
  void add(Severity level, const std::string& file, std::string sentence) {
    Finding finding{level, file, std::move(sentence)};
    // A finding equal in level, file and sentence to one already stored is dropped, so a problem
    // that several modes share is listed once.
    if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) {
      findings_.push_back(std::move(finding));
    }
  }

  Md3Model readModel(const std::string& part);
  void checkAnimations();
  void checkPart(PlayerPart part, const Md3Model& model);
  void checkIcon();
  void checkTeamIcon(bool variantParts);
  void reportTeamFallbacks();
  std::string teamName() const { return std::string(TeamName(*team_)); }
  void checkShaderName(const std::string& skinPath, const std::string& shader,
                       const std::vector<std::string>& surfaces);
  void checkOwnDefinition(const std::string& skinPath, const ShaderDefinition& used);
  void reportImage(const GameImage& image, bool icon);
  std::string caseHint(const std::string& gamePath) const;
  const ShaderIndex& shaders();

  const ArchiveOverlay& files_;
  std::string model_;
  std::string skin_;
  std::vector<GameTeam> modes_;
  // Tested as a truth value: without one the mode is free-for-all, and teamName, which
  // dereferences it, is called only on a team.
  GameTeam team_;                 // the mode being judged
  // On the team being judged: the parts the skin has no variant for, each with the files
  // the game looked for (the skin's own, then the model's own it takes instead).
  std::vector<std::vector<std::string>> teamFallbacks_;
  std::string dir_;
  std::vector<Finding> findings_;
  GameImages images_;               // every image loaded once, as the view loads it
  std::set<std::string> reported_;  // image files already reported
  std::set<std::string> ownScripts_; // scripts that are not the game's own, by path key
  std::optional<ShaderIndex> shaders_;
};

std::vector<Finding> Checker::run() {
  // Archives and directories that cannot be read: the game skips them too. (Entries with
  // names the view refuses are no matter of the skin's.)
  for (const auto& problem : files_.game().problems()) {
    // Only problems whose reason starts with "cannot" become warnings; every other problem of the
    // archives gives no finding.
    if (problem.Reason.starts_with("cannot")) {
      warning(problem.Archive.string(), problem.Reason + "; the game skips it too.");
    }
  }
  // An unreadable model directory is an error, but the check goes on and reads the models, which
  // then may throw.
  if (const auto failure = files_.unreadable(dir_)) {
    error(failure->path().string(),
          failure->reason() + ": the game cannot read the skin's files in it either.");
  }
  // The models are read before any other check, so a missing or broken part throws out of run and
  // no findings are returned.
  std::map<std::string, Md3Model> models;
  for (const char* part : Parts) {
    models.emplace(part, readModel(part));
  }
  checkAnimations();
  for (const GameTeam& mode : modes_) {
    team_ = mode;
    // Cleared for each mode, so the fallback count compared below belongs to this team alone.
    teamFallbacks_.clear();
    for (PlayerPart part : {PlayerPart::Head, PlayerPart::Torso, PlayerPart::Legs}) {
      checkPart(part, models.at(std::string(PartFileStem(part))));
    }
    if (!team_) {
      checkIcon();
    } else {
      // True when at least one part has a team file of its own. For example, one fallback out of
      // three parts gives 1 < 3, and a missing team icon is then warned.
      checkTeamIcon(teamFallbacks_.size() < Parts.size());
      reportTeamFallbacks();
    }
  }
  // Errors first, each group in the order found.
  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    return a.Level == Severity::Error && b.Level == Severity::Warning;
  });
  return findings_;
}

Md3Model Checker::readModel(const std::string& part) {
  // A FileError carries the archive location and the reason, and a ModelError carries the model
  // reader's message; both become a CheckError that ends the check.
  const std::string path = dir_ + part + ".md3";
  const auto file = files_.find(path);
  if (!file) {
    throw CheckError("the game has no player model " + Quoted(model_) + ": " + path + " is missing");
  }
  try {
    return ReadMd3(files_.read(*file), path);
  } catch (const FileError& failure) {
    throw CheckError(file->Where + ": cannot be read: " + failure.reason());
  } catch (const ModelError& failure) {
    throw CheckError(failure.what());
  }
}

std::string Checker::caseHint(const std::string& gamePath) const {
  // Starts with a blank so it can be added straight to a sentence; without a differently cased
  // loose file it is empty.
  if (const auto other = files_.looseNamedOtherwise(gamePath)) {
    return " There is a file named " + *other + ", but the game looks for " + NameOf(gamePath) +
           " and letter case counts for loose files.";
  }
  return {};
}

void Checker::checkAnimations() {
  // A missing or broken animation.cfg is an error, but the parts are still checked. judge runs
  // before the read, so an unreadable file is still listed as read.
  const std::string path = dir_ + "animation.cfg";
  const auto file = files_.find(path);
  if (!file) {
    error(path, std::string("is missing: the game cannot animate the model, so ") + Rejected);
    return;
  }
  try {
    judge(file->Path);
    ParseAnimationConfig(files_.read(*file), path);
  } catch (const FileError& failure) {
    error(path, "cannot be read (" + failure.reason() + "): " + Rejected);
  } catch (const ModelError& failure) {
    error(path, std::string(failure.what()) + ": the game cannot read the animations, so " + Rejected);
  }
}

void Checker::checkPart(PlayerPart playerPart, const Md3Model& model) {
  const std::string part(PartFileStem(playerPart));
  // In a free-for-all game the engine takes <part>_<skin>_default.skin before
  // <part>_<skin>.skin; on a team the skin's team file, else the model's own.
  const std::vector<std::string> candidates = PartSkinCandidates(model_, playerPart, skin_, team_);
  // Starts at the last candidate, so that name is reported when nothing is found in free-for-all;
  // the loop below then takes the first candidate that exists.
  std::string skinPath = candidates.back();
  std::optional<ArchiveOverlay::File> file;
  for (const std::string& candidate : candidates) {
    if ((file = files_.find(candidate))) {
      skinPath = candidate;
      break;
    }
  }
  // On a team with neither the skin's team file nor the model's own, the error names the skin's
  // file, since that is the one the painter supplies.
  if (!file && team_) {
    error(candidates.front(), "is missing, and so is the model's own " + NameOf(candidates.back()) +
                                  ": on the " + teamName() + " team " + Rejected +
                                  caseHint(candidates.front()));
    return;
  }
  if (!file) {
    error(skinPath, std::string("is missing: ") + Rejected + caseHint(skinPath));
    return;
  }
  // The team part falls back to the model's file; it is recorded for reportTeamFallbacks and its
  // surfaces are not checked.
  if (team_ && skinPath == candidates.back()) {
    // The model's own team skin: the game's, not the painter's, so not judged here.
    teamFallbacks_.push_back(candidates);
    return;
  }
  // In free-for-all a higher-ranked file was found, so the plain file, if present too, is never
  // read by the game and is warned as unused.
  if (!team_ && skinPath != candidates.back() && files_.find(candidates.back())) {
    warning(candidates.back(), "is not used: the game takes " + skinPath.substr(dir_.size()) +
                                   " instead in a free-for-all game.");
  }
  std::string text;
  try {
    judge(file->Path);
    text = files_.read(*file);
  } catch (const FileError& failure) {
    error(skinPath, "cannot be read (" + failure.reason() + "): " + Rejected);
    return;
  }
  const Skin skin = ParseSkin(text);
  if (skin.Surfaces.empty()) {
    error(skinPath, std::string("names no surface, only tags: ") + Rejected);
    return;
  }
  if (skin.Dropped > 0) {
    warning(skinPath, "names more than " + std::to_string(MaxSkinSurfaces) +
                          " surfaces: the game ignores the last " + std::to_string(skin.Dropped) + ".");
  }

  // Lines the game misreads, found by where its reader took each name from: a surface
  // without an image takes the next word of the file, and an image name with a blank (not
  // in quotes) ends at the blank, the rest read as the next surface.
  std::set<std::string> misread;
  std::set<std::string> lineSurfaces; // surfaces named at the start of a line of their own
  for (std::size_t i = 0; i < skin.Surfaces.size(); ++i) {
    const SkinSurface& entry = skin.Surfaces[i];
    const SkinSurface* before = i > 0 ? &skin.Surfaces[i - 1] : nullptr;
    // The previous entry's image and this entry both sit on the previous entry's line, so this
    // entry is the tail of an image name cut at a blank. For example, "h_head models/x/my
    // head.tga" gives h_head with image "models/x/my", followed by an entry "head.tga" on that
    // line; only the first is reported.
    if (before != nullptr && before->ShaderLine == entry.Line && before->Line == entry.Line) {
      continue; // a piece of a line cut at a blank, reported with that line
    }
    lineSurfaces.insert(entry.Surface);
    const SkinSurface* after = i + 1 < skin.Surfaces.size() ? &skin.Surfaces[i + 1] : nullptr;
    // The image was taken from a later line or is missing, so the surface's own line named none.
    if (entry.Shader.empty() || entry.ShaderLine != entry.Line) {
      const std::string next = entry.Shader.empty() ? "nothing" : Quoted(entry.Shader);
      error(skinPath, "the line of the surface " + Quoted(entry.Surface) +
                          " names no image: the game takes the next word of the file, " + next +
                          ", for its image and does not draw the surface.");
      misread.insert(entry.Surface);
    } else if (after != nullptr && after->Line == entry.ShaderLine) {
      error(skinPath, "the image name of the surface " + Quoted(entry.Surface) +
                          " holds a blank: the game reads the name only up to the blank (" +
                          Quoted(entry.Shader) + ") and does not draw the surface. Put the name in "
                          "quotes, or leave out the blank.");
      misread.insert(entry.Surface);
    }
  }

  std::set<std::string> modelSurfaces;
  for (const Md3Surface& surface : model.Surfaces) {
    modelSurfaces.insert(SkinSurfaceName(surface.Name));
  }
  const std::string md3 = part + ".md3";
  std::vector<std::string> unknown;
  // Every shader name of the file, in its order, with the surfaces drawn with it. The game
  // loads the images of every line, also of lines that draw nothing (a surface the model
  // lacks, a later line of the same surface, a piece of a misread line): those can still
  // stop the game.
  std::vector<std::pair<std::string, std::vector<std::string>>> shaders;
  std::set<std::string> seen;
  // Every shader name appears once in the order of first use, listing each surface it draws.
  for (const SkinSurface& entry : skin.Surfaces) {
    const bool onItsLine = lineSurfaces.count(entry.Surface) > 0;
    const bool known = modelSurfaces.count(entry.Surface) > 0;
    if (onItsLine && !known &&
        std::find(unknown.begin(), unknown.end(), entry.Surface) == unknown.end()) {
      unknown.push_back(entry.Surface);
      warning(skinPath, "names the surface " + Quoted(entry.Surface) + ", which " + md3 +
                            " does not have: the line does nothing (a typo?).");
    }
    // The game draws a surface with its first line.
    const bool drawn = onItsLine && known && !misread.count(entry.Surface) &&
                       seen.insert(entry.Surface).second;
    auto it = std::find_if(shaders.begin(), shaders.end(),
                           [&](const auto& use) { return use.first == entry.Shader; });
    if (it == shaders.end()) {
      shaders.push_back({entry.Shader, {}});
      it = std::prev(shaders.end());
    }
    if (drawn) {
      it->second.push_back(Quoted(entry.Surface));
    }
  }
  for (const auto& [shader, surfaces] : shaders) {
    checkShaderName(skinPath, shader, surfaces);
  }
  // Each model surface the skin file does not name at all is an error. An unknown name within two
  // edits is offered as the probable typo; for example, "h_haed" is offered for "h_head".
  for (const Md3Surface& surface : model.Surfaces) {
    const std::string name = SkinSurfaceName(surface.Name);
    if (skin.find(surface.Name) != nullptr) {
      continue;
    }
    std::string meant;
    for (const auto& other : unknown) {
      if (EditDistance(other, name) <= 2) {
        meant = " (is " + Quoted(other) + " meant?)";
        break;
      }
    }
    error(skinPath, "does not name the surface " + Quoted(name) + " of " + md3 + meant +
                        ": the game draws it grey, without an image.");
  }
}

const ShaderIndex& Checker::shaders() {
  // Built on the first call only, so shader scripts are read only when a shader name needs
  // resolving. ownScripts_ is also filled here, which checkOwnDefinition relies on by calling
  // shaders() first.
  if (!shaders_) {
    shaders_.emplace();
    for (const auto& script : files_.shaderScripts()) {
      // Marks where this script's warnings begin, so only the ones added by this script are
      // reported, and only for a script outside the game's archives.
      const std::size_t before = shaders_->warnings().size();
      try {
        shaders_->add(script.Path, files_.read(script));
      } catch (const FileError& failure) {
        warning(script.Path, "cannot be read (" + failure.reason() + "); the game skips it too.");
      }
      // A script the game ignores as a whole, unless it is one of the game's own.
      const bool own = script.Game && script.Game->Origin.InArchive();
      if (!own) {
        ownScripts_.insert(GamePathKey(script.Path));
      }
      for (std::size_t i = before; i < shaders_->warnings().size() && !own; ++i) {
        const std::string& text = shaders_->warnings()[i];
        const std::string prefix = script.Path + ": ";
        // Drops the script path from the front, since the finding already names the file, and ends
        // the sentence with a period.
        std::string sentence = text.starts_with(prefix) ? text.substr(prefix.size()) : text;
        if (!sentence.ends_with('.')) {
          sentence += '.';
        }
        warning(script.Path, sentence);
      }
    }
  }
  return *shaders_;
}

void Checker::checkShaderName(const std::string& skinPath, const std::string& shader,
                              const std::vector<std::string>& surfaces) {
  // One surface is named alone, and several are joined by Listed: "the surfaces "a", "b" and "c"".
  const std::string who = surfaces.size() == 1 ? "the surface " + surfaces[0]
                                               : "the surfaces " + Listed(surfaces);
  const ImageResolution resolution = ResolveImage(shader, shaders(), images_);
  const ShaderLook& look = resolution.Look;
  if (look.Script != nullptr) {
    checkOwnDefinition(skinPath, *look.Script);
  }
  // A resolved image is reported when some surface is drawn with it, or when it fails to load and
  // so stops the game.
  if (look.Look == SurfaceLook::Image && resolution.Chosen) {
    // An image no surface is drawn with matters only when it stops the game.
    if (!surfaces.empty() || resolution.Chosen->Loaded.Judged.Load != ImageLoad::Loads) {
      reportImage(*resolution.Chosen, false);
    }
    return;
  }
  // A shader that the game draws without an image, or that draws no surface, gives no finding
  // here.
  if (look.Look != SurfaceLook::NotDrawn || surfaces.empty()) {
    return; // the white image, or a shader the game draws without one
  }
  std::string sentence;
  std::string imageName = shader;
  if (look.Script != nullptr) {
    if (look.Script->FirstImage.empty()) {
      error(skinPath, "names the shader " + Quoted(shader) + " of " + look.Script->Script +
                          ", which has no image: the game does not draw " + who + ".");
      return;
    }
    imageName = look.Script->FirstImage;
    sentence = "names the shader " + Quoted(shader) + " of " + look.Script->Script + ", whose image " +
               Quoted(imageName) + " the game cannot find";
  } else {
    sentence = "names " + Quoted(shader) + ", which the game cannot find as a shader or an image";
  }
  std::vector<std::string> tried;
  // Only the file names of the paths looked for are listed; the first of them also supplies the
  // letter-case hint.
  for (const auto& candidate : look.Tried) {
    tried.push_back(NameOf(candidate));
  }
  sentence += " (it looks for " + Listed(tried) + "): it does not draw " + who + ".";
  // Each image that exists but failed to load is named with the reason the game gives for it.
  for (const GameImage* refused : resolution.Refused) {
    sentence += " " + NameOf(refused->Path) + " is there, but the game cannot read it (" +
                refused->Loaded.Judged.Reason + ").";
  }
  if (!look.Tried.empty()) {
    sentence += caseHint(look.Tried.front());
  }
  error(skinPath, sentence);
}

void Checker::checkOwnDefinition(const std::string& skinPath, const ShaderDefinition& used) {
  // Warns on each other definition of the same name in a script listed in ownScripts_, when the
  // definition in use comes from a script not listed there; the warning is filed under the other
  // script.
  for (const ShaderDefinition* other : shaders().findAll(used.Name)) {
    if (other != &used && other->Script != used.Script &&
        ownScripts_.count(GamePathKey(other->Script)) && !ownScripts_.count(GamePathKey(used.Script))) {
      warning(other->Script, "defines the shader " + Quoted(used.Name) + " that " + NameOf(skinPath) +
                                 " names, but the game uses the definition in " + used.Script +
                                 " of its own archives: a script's definition only replaces the "
                                 "game's when the script has the same file name.");
    }
  }
}

void Checker::reportImage(const GameImage& image, bool icon) {
  const std::string& path = image.Path;
  // Keyed by GamePathKey, so one image file reached through several shader names or both icon
  // checks is reported once.
  if (!reported_.insert(GamePathKey(path)).second) {
    return;
  }
  const ImageJudgement& judged = image.Loaded.Judged;
  switch (judged.Load) {
  case ImageLoad::Drops: {
    std::string advice;
    if (judged.Reason.find("truncated") != std::string::npos ||
        judged.Reason.find("too short") != std::string::npos) {
      advice = " The file is cut short; save it again.";
    } else if (judged.Reason.starts_with("LoadTGA")) {
      advice = " Save it as a 24-bit or 32-bit TGA (8-bit only for grey).";
    }
    error(path, "is a picture the game cannot read: it stops with " + Quoted(judged.Reason) +
                    " and drops to the menu." + advice);
    return;
  }
  case ImageLoad::Quits: {
    char megabytes[32];
    // Width and height are turned into double before the multiplication, so large sizes cannot
    // overflow int. For example, 4096 x 2048 x 4 bytes gives "32.0".
    std::snprintf(megabytes, sizeof megabytes, "%.1f",
                  double(judged.Width) * judged.Height * 4 / (1024.0 * 1024.0));
    error(path, "is " + Size(judged.Width, judged.Height) + " pixels, " + megabytes +
                    " MB when decoded: more than the game's memory holds for a picture (about 22 MB), "
                    "so the game quits with " + Quoted(judged.Reason) +
                    ". 2048 x 2048 is the largest square size that fits.");
    return;
  }
  case ImageLoad::Skipped:
    return; // reported with the name that leads to it
  case ImageLoad::Loads:
    break;
  }
  if (icon) {
    // A power of two from 64 up is drawn without loss (the game's own icons are 128 x 128).
    if (!PowerOfTwo(judged.Width) || !PowerOfTwo(judged.Height) || judged.Width < 64 ||
        judged.Height < 64) {
      warning(path, "is " + Size(judged.Width, judged.Height) +
                        " pixels: the game shows icons at 64 x 64, so it is scaled and looks "
                        "blurred; 64 x 64 or 128 x 128 is drawn without loss.");
    }
  } else if (!PowerOfTwo(judged.Width) || !PowerOfTwo(judged.Height)) {
    // For example, 300 x 200 is reported as scaled to 256 x 128.
    warning(path, "is " + Size(judged.Width, judged.Height) +
                      " pixels, not a power of two on each side: the game scales it to " +
                      Size(PowerOfTwoBelow(judged.Width), PowerOfTwoBelow(judged.Height)) +
                      " and it looks blurred.");
  }
  if (judged.TopDown) {
    warning(path, "is stored top row first: the game ignores that mark and draws it upside down.");
  }
  if (judged.EndsEarly) {
    warning(path, "is damaged or cut short (" + Quoted(judged.Reason) +
                      "): the game fills in what is missing in grey.");
  }
  // ioquake3 added these loaders; the original release reads .tga, .jpg, .bmp and .pcx.
  const std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
  if (extension == ".png" || extension == ".jpeg") {
    warning(path, "is a " + std::string(extension == ".png" ? "PNG" : ".jpeg") +
                      " file: ioquake3 and the games built on it (OpenArena) load it, the original "
                      "Quake III Arena 1.32 does not: for its players, save it as .tga or .jpg.");
  }
}

void Checker::checkIcon() {
  // A <skin>/icon_default.tga comes first, as the head's files do.
  const std::vector<std::string> candidates = IconCandidates(model_, skin_);
  // When the front candidate exists, only that image is judged, and the plain icon is not looked
  // at.
  if (files_.find(candidates.front())) {
    if (const GameImage* image = images_.load(candidates.front())) {
      reportImage(*image, true);
    }
    return;
  }
  const std::string iconPath = candidates.back();
  const auto file = files_.find(iconPath);
  if (!file) {
    std::string sentence = std::string("is missing: ") + Rejected + caseHint(iconPath);
    // Only the first of these other file types found is named in the hint.
    for (const char* other : {".jpg", ".jpeg", ".png"}) {
      if (files_.find(dir_ + "icon_" + skin_ + other)) {
        sentence += std::string(" An icon of type ") + other + " does not count: the game looks for " +
                    NameOf(iconPath) + " only.";
        break;
      }
    }
    error(iconPath, sentence);
    return;
  }
  const GameImage* image = images_.load(iconPath);
  // reportImage says nothing of a skipped image, so an icon that cannot be read is reported here
  // instead.
  if (image != nullptr && image->Loaded.Judged.Load == ImageLoad::Skipped) {
    error(iconPath, "cannot be read (" + image->Loaded.Judged.Reason + "): " + Rejected);
    return;
  }
  if (image != nullptr) {
    reportImage(*image, true);
  }
}

// On a team the game takes the icon from <skin>/icon_<team>.tga, else the model's own
// icon_<team>.tga.
void Checker::checkTeamIcon(bool variantParts) {
  const std::vector<std::string> candidates = IconCandidates(model_, skin_, team_);
  // When the model's own team icon exists and no part has a team variant, nothing is reported
  // here, because reportTeamFallbacks covers that case.
  if (files_.find(candidates.front())) {
    if (const GameImage* image = images_.load(candidates.front())) {
      reportImage(*image, true);
    }
    return;
  }
  if (!files_.find(candidates.back())) {
    error(candidates.front(), "is missing, and so is the model's own " + NameOf(candidates.back()) +
                                  ": on the " + teamName() + " team " + Rejected);
  } else if (variantParts) {
    warning(candidates.front(), "is missing: on the " + teamName() + " team the game shows the "
                                "model's own " + NameOf(candidates.back()) + " as the skin's icon.");
  }
}

void Checker::reportTeamFallbacks() {
  if (teamFallbacks_.empty()) {
    return;
  }
  std::vector<std::string> own;
  for (const auto& candidates : teamFallbacks_) {
    own.push_back(NameOf(candidates.back()));
  }
  // When all three parts fall back, one warning is filed under the upper part's team skin path
  // instead of one per part.
  if (teamFallbacks_.size() == Parts.size()) {
    // No team variant at all: one finding for the skin.
    warning(dir_ + "upper_" + skin_ + "_" + teamName() + ".skin",
            "is missing, as are the other parts' " + teamName() + " files: in team games a " +
                teamName() + " player wears the model's own " + teamName() + " skin (" + Listed(own) +
                "), not this one.");
    return;
  }
  for (const auto& candidates : teamFallbacks_) {
    warning(candidates.front(), "is missing: on the " + teamName() + " team the game takes the "
                                "model's own " + NameOf(candidates.back()) + " for this part.");
  }
}

} // namespace

std::vector<Finding> CheckSkin(const ArchiveOverlay& files, const std::string& model,
                               const std::string& skin, std::vector<std::string>* judgedFiles,
                               const std::vector<GameTeam>& modes) {
  // A CheckError thrown by run leaves this function before judgedFiles is written.
  Checker checker(files, model, skin, modes);
  std::vector<Finding> findings = checker.run();
  if (judgedFiles != nullptr) {
    *judgedFiles = checker.judged_;
  }
  return findings;
}

bool HasErrors(const std::vector<Finding>& findings) {
  // A list of warnings only, or an empty list, gives false.
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.Level == Severity::Error; });
}

std::string FindingLine(const Finding& finding) {
  // For example, "error: models/players/x/head_y.skin: is missing: ...".
  return std::string(finding.Level == Severity::Error ? "error: " : "warning: ") + finding.File +
         ": " + finding.Sentence;
}

} // namespace vendrimoor
