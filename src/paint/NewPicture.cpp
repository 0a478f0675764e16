/*
 * Starts a painter's own picture from the image the game draws for a slot with the model's default
 * skin. FindOwnPicture loads the default skins and the player scene, takes the first description
 * line for the slot whose part and surfaces lead to a surface drawn with an image, and reads that
 * image's bytes. CheckNewPictureName completes a typed name and checks that the game would load
 * those bytes under it. WriteNewPicture writes the paint template first and then the picture,
 * removing a newly written template when the picture cannot be written.
 */
#include "paint/NewPicture.h"

#include "engine/GameFiles.h"
#include "engine/ImageLoad.h"
#include "engine/PlayerFiles.h"
#include "engine/Skin.h"
#include "platform/FileError.h"
#include "platform/NewFile.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"
#include "state/SafeName.h"

#include <array>
#include <optional>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// Indexed by part value through static_cast below, so the array needs exactly one entry per part.
constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

// The game's part whose files a part name of the description stands for ("head", "upper",
// "lower"), or none for a part the game does not draw.
std::optional<PlayerPart> GamePartNamed(const std::string& partName) {
  for (PlayerPart part : Parts) {
    if (EqualsIgnoringAsciiCase(partName, PartFileStem(part))) {
      return part;
    }
  }
  return std::nullopt;
}

std::string ExtensionOf(std::string_view name) {
  // Takes the text after the last dot: "a.b.tga" gives "tga", while "name." and a name without a
  // dot give "".
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

} // namespace

OwnPicture FindOwnPicture(const WizardState& state, const std::vector<std::string>& description,
                          const GameSource& game, const ShaderIndex& scripts, int slot) {
  OwnPicture own;
  // A slot out of range or free returns with Missing set instead of throwing.
  if (slot < 0 || slot >= TableSize || state.SlotCodes[slot] == FreeEntry) {
    own.Missing = "There is no image slot to start a picture for.";
    return own;
  }
  PartSkins skins;
  for (PlayerPart part : Parts) {
    // Every part uses the "default" skin whatever SkinName is, so the picture is the game's own.
    skins[static_cast<std::size_t>(part)] = LoadPartSkin(game.Read, state.ModelName, part, "default");
  }
  const PlayerScene scene = LoadPlayerScene(game.Read, scripts, state.ModelName, skins);

  int image = -1;
  for (const std::string& line : description) {
    // Once an image is found, the loop stops, so the first matching line wins.
    if (image >= 0) {
      break;
    }
    // A line holds a two-character part code, a two-character slot code, and skin text from offset
    // 4; lines of four characters or fewer have no skin text.
    if (line.size() <= 4 || line.compare(2, 2, state.SlotCodes[slot]) != 0) {
      continue;
    }
    std::optional<PlayerPart> part;
    // Part codes are scanned up to the first empty one; a line whose code matches none leaves part
    // empty and is skipped.
    for (int i = 0; i < TableSize && !state.PartCodes[i].empty(); ++i) {
      if (line.compare(0, 2, state.PartCodes[i]) == 0) {
        part = GamePartNamed(state.PartNames[i]);
        break;
      }
    }
    const Skin text = ParseSkin(line.substr(4));
    if (!part || text.Surfaces.empty()) {
      continue;
    }
    const auto& surfaces = scene.Files.Models.part(*part).Surfaces;
    const auto& materials = scene.materials(*part);
    // Surfaces and materials are walked in step; the first surface the line names that is drawn
    // with an image gives the image index.
    for (std::size_t s = 0; s < surfaces.size() && s < materials.size(); ++s) {
      if (text.find(surfaces[s].Name) && materials[s].Look == SurfaceLook::Image) {
        image = materials[s].Image;
        break;
      }
    }
  }
  // A slot whose lines name no surface drawn with an image gets a message instead of an exception.
  if (image < 0) {
    own.Missing = "The default skin of " + state.ModelName + " has the game draw no picture for " +
                  state.SlotLabels[slot] + ", so there is no picture of its own to start from.";
    return own;
  }
  own.GamePath = scene.Images[static_cast<std::size_t>(image)].GamePath;
  const auto file = game.Files->find(own.GamePath);
  if (!file) {
    // The path came from the scene loaded from these same files, so a failed lookup means they
    // changed in between.
    throw FileError(own.GamePath, "the game's files no longer hold it");
  }
  // The bounded reader: an archive entry's stated size is believed only so far.
  own.Bytes = game.Files->read(*file);
  own.Template = SceneTemplate(scene, image);
  return own;
}

NewPictureName CheckNewPictureName(std::string_view typed, const OwnPicture& own) {
  NewPictureName checked{std::string(typed), {}};
  std::string& name = checked.Name;
  if (name.empty()) {
    checked.Problem = "no name was given";
    return checked;
  }
  if (const auto c = ForbiddenNameCharacter(name)) {
    checked.Problem = "a file name cannot hold " + CharacterText(*c);
    return checked;
  }
  // Names made only of dots, such as "." or "..", name no file.
  if (name.find_first_not_of('.') == std::string::npos) {
    checked.Problem = "it names no file";
    return checked;
  }
  std::string extension = ExtensionOf(name);
  // "mine" becomes "mine.tga" when the game's image is .tga, "mine." becomes "mine.jpg" for a
  // .jpg, and a game path without an extension gives "tga".
  if (extension.empty() || name.back() == '.') {
    const std::string ownExtension = ExtensionOf(own.GamePath);
    if (name.back() != '.') {
      name += '.';
    }
    name += ownExtension.empty() ? "tga" : ownExtension;
    extension = ExtensionOf(name);
  }
  const std::string lower = AsciiLower(extension);
  // Compared in lower case, so "Mine.PNG" is accepted.
  if (lower != "tga" && lower != "jpg" && lower != "jpeg" && lower != "png") {
    checked.Problem = "a picture's name ends in .tga, .jpg, .jpeg or .png";
    return checked;
  }
  // The game picks the loader by the extension, so a copy of a JPEG named .tga would not load.
  const ImageJudgement judged = JudgeImage(name, own.Bytes);
  // When it fails, Name stays completed, with the reason and the extension that would work given
  // in Problem.
  if (judged.Load != ImageLoad::Loads) {
    checked.Problem = "the game would not load a copy of " + own.GamePath + " under this name (" +
                      judged.Reason + "); keep the extension ." + ExtensionOf(own.GamePath);
  }
  return checked;
}

TemplateFile WriteNewPicture(const fs::path& picture, const OwnPicture& own, bool replace) {
  // The template is named after the picture's stem in the same directory: "/x/mine.tga" passes
  // "/x/mine".
  TemplateFile made = WritePaintTemplate(picture.parent_path() / picture.stem(), own.Template);
  made.Image = picture.filename().string();
  try {
    // replace overwrites any file; otherwise WriteNewFile returns false when the name is taken,
    // which becomes a FileError.
    if (replace) {
      WriteBytes(picture, own.Bytes);
    } else if (!WriteNewFile(picture, own.Bytes)) {
      throw FileError(picture, "a file of that name is there already");
    }
  } catch (...) {
    // Removed only when this call wrote the template; one that was already there unchanged is left
    // as it was.
    if (!made.Unchanged) {
      std::error_code ec;
      fs::remove(made.File, ec);
    }
    throw;
  }
  return made;
}

} // namespace vendrimoor
