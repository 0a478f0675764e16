/*
 * Answers four questions about a model's existing skins: which skin names the game can show, which
 * shipped file a loose skin of a name would hide, which loose files writing a skin would replace,
 * and which image each slot of an existing skin uses. ListModelSkins and ShippedSkinFile work only
 * through GameFiles, and ExistingSkinFiles only through paths built from the state.
 * ReadSkinChoices parses each part's skin, matches it against the description's skin lines and
 * returns SkinChoices without touching the state. ApplySkinChoices then copies those images into
 * the slots and records the shader scripts.
 */
#include "skin/ExistingSkin.h"

#include "engine/PlayerFiles.h"
#include "engine/ShaderResolve.h"
#include "engine/Skin.h"
#include "pack/IconReadme.h"
#include "skin/ShaderLookup.h"
#include "skin/SkinWriter.h"
#include "state/AsciiCase.h"

#include <algorithm>
#include <array>
#include <map>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// The game's three parts in this fixed order; ListModelSkins indexes Found::Parts by position in
// this array.
constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};
constexpr std::string_view SkinExtension = ".skin";
constexpr std::string_view DefaultSuffix = "_default";

// An archive gives its file name and a folder gives its own name; anything else counts as loose.
std::string PlaceOf(const FileOrigin& origin) {
  if (origin.InArchive()) {
    return origin.Path.filename().string();
  }
  if (origin.InFolder()) {
    return origin.Folder.filename().string();
  }
  return "loose files";
}

// symlink_status also counts a dangling link as present, and the error_code overload turns a
// failed query into false instead of an exception.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The part the game reads from a description's part name, when it is one of its three.
std::optional<PlayerPart> GamePart(const std::string& partName) {
  for (PlayerPart part : Parts) {
    if (partName == PartFileStem(part)) {
      return part;
    }
  }
  return std::nullopt;
}

// Only a dot after the last slash counts: "red.tga" is true, "red" and "dir.x/red" are false.
bool HasExtension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

} // namespace

// A skin is listed only when all three parts have a file. Keys are lower case, so the map's order
// gives the case-blind sort, and the first spelling met is kept.
std::vector<ModelSkin> ListModelSkins(const GameFiles& game, const std::string& model) {
  // Per skin name (in lower case, as the game finds the files), the parts it has files for.
  struct Found {
    std::string Name;
    std::array<bool, PlayerPartCount> Parts{};
    std::vector<std::string> Places;
  };
  std::map<std::string, Found> found;
  for (const GameEntry& entry : game.list(PlayerDirectory(model))) {
    if (entry.Type != GameEntry::Kind::File ||
        !EndsWithIgnoringAsciiCase(entry.Name, SkinExtension)) {
      continue;
    }
    for (std::size_t p = 0; p < Parts.size(); ++p) {
      const std::string prefix = std::string(PartFileStem(Parts[p])) + "_";
      // The name must be longer than prefix plus ".skin", so at least one character of skin name
      // remains.
      if (entry.Name.size() <= prefix.size() + SkinExtension.size() ||
          !EqualsIgnoringAsciiCase(std::string_view(entry.Name).substr(0, prefix.size()), prefix)) {
        continue;
      }
      std::string name = entry.Name.substr(
          prefix.size(), entry.Name.size() - prefix.size() - SkinExtension.size());
      // <part>_<skin>_default.skin is the skin <skin> in a free-for-all game.
      if (name.size() > DefaultSuffix.size() && EndsWithIgnoringAsciiCase(name, DefaultSuffix)) {
        name.resize(name.size() - DefaultSuffix.size());
      }
      Found& skin = found[AsciiLower(name)];
      if (skin.Name.empty()) {
        skin.Name = name;
      }
      skin.Parts[p] = true;
      const std::string place = PlaceOf(entry.Origin);
      if (std::find(skin.Places.begin(), skin.Places.end(), place) == skin.Places.end()) {
        skin.Places.push_back(place);
      }
    }
  }
  std::vector<ModelSkin> skins;
  for (auto& [key, skin] : found) {
    if (std::all_of(skin.Parts.begin(), skin.Parts.end(), [](bool has) { return has; })) {
      skins.push_back({std::move(skin.Name), std::move(skin.Places)});
    }
  }
  return skins;
}

// Looks up the description's part names first, then the game's three stems; for each stem it tries
// "<stem>_<skin>.skin" before the _default form, and finally the icon, returning the first hit.
std::optional<GameFile> ShippedSkinFile(const GameFiles& game, const WizardState& state,
                                        const std::string& skin) {
  std::vector<std::string> stems;
  // The part list ends at the first empty code.
  for (int i = 0; i < TableSize && !state.PartCodes[i].empty(); ++i) {
    stems.push_back(state.PartNames[i]);
  }
  for (PlayerPart part : Parts) {
    stems.emplace_back(PartFileStem(part));
  }
  for (const std::string& stem : stems) {
    const std::string directory = PlayerDirectory(state.ModelName);
    for (const std::string& file : {directory + stem + "_" + skin + ".skin",
                                    directory + stem + "_" + skin + "_default.skin"}) {
      if (auto shipped = game.findInArchives(file)) {
        return shipped;
      }
    }
  }
  if (auto icon = game.findInArchives(PlayerDirectory(state.ModelName) + "icon_" + skin + ".tga")) {
    return icon;
  }
  return std::nullopt;
}

// Two parts can share a name and so a path; the find keeps each path once, in the order part
// files, icon, readme.
std::vector<fs::path> ExistingSkinFiles(const WizardState& state) {
  std::vector<fs::path> files;
  const auto add = [&](const fs::path& path) {
    if (Exists(path) && std::find(files.begin(), files.end(), path) == files.end()) {
      files.push_back(path);
    }
  };
  for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
    add(SkinFilePath(state, part));
  }
  add(IconPath(state));
  add(ReadmePath(state));
  return files;
}

// Each slot takes its image from the first description line of that slot whose surface the part's
// skin has with a matching shader start. Later lines of the slot are not looked at.
SkinChoices ReadSkinChoices(const WizardState& state, const std::vector<std::string>& description,
                            const GameFiles& game, const ShaderIndex& scripts,
                            const std::string& skin) {
  const ReadGameFile read = [&](const std::string& path) { return game.readFile(path); };
  const std::string directory = PlayerDirectory(state.ModelName);

  // Each part's skin as the game reads it; none where the game has no file for it.
  std::map<std::string, std::optional<Skin>> partSkins; // by part code
  for (int i = 0; i < TableSize && !state.PartCodes[i].empty(); ++i) {
    // A part code that appears twice keeps the skin of its first part name.
    if (partSkins.count(state.PartCodes[i])) {
      continue;
    }
    if (const auto part = GamePart(state.PartNames[i])) {
      partSkins[state.PartCodes[i]] = LoadPartSkin(read, state.ModelName, *part, skin);
    } else if (const auto bytes = read(directory + state.PartNames[i] + "_" + skin + ".skin")) {
      partSkins[state.PartCodes[i]] = ParseSkin(*bytes);
    } else {
      partSkins[state.PartCodes[i]] = std::nullopt;
    }
  }

  SkinChoices choices;
  for (int slot = 0; slot < TableSize && state.SlotCodes[slot] != FreeEntry; ++slot) {
    std::string image;
    for (const std::string& line : description) {
      // Four characters or fewer leave no text after the codes; characters 2 and 3 hold the slot
      // code.
      if (line.size() <= 4 || line.compare(2, 2, state.SlotCodes[slot]) != 0) {
        continue;
      }
      const auto partSkin = partSkins.find(line.substr(0, 2));
      if (partSkin == partSkins.end() || !partSkin->second) {
        continue;
      }
      // The description's text is a surface and the start of its shader name; the image is
      // the rest of the shader name the skin gives that surface.
      const Skin text = ParseSkin(line.substr(4));
      if (text.Surfaces.empty()) {
        continue;
      }
      const std::string& prefix = text.Surfaces[0].Shader;
      const SkinSurface* entry = partSkin->second->find(text.Surfaces[0].Surface);
      // The skin's shader must be strictly longer than the text's shader part and start with it in
      // any case; otherwise no image would remain.
      if (!entry || entry->Shader.size() <= prefix.size() ||
          !EqualsIgnoringAsciiCase(std::string_view(entry->Shader).substr(0, prefix.size()),
                                   prefix)) {
        continue;
      }
      // Text shader "models/players/m/" against the skin's "models/players/m/red" gives image
      // "red". If the scripts define that shader, image becomes "red.tga" below.
      image = entry->Shader.substr(prefix.size());
      const std::string shaderName = ShaderNameWithoutExtension(prefix + image);
      if (const ShaderDefinition* shader = scripts.find(shaderName)) {
        if (!HasExtension(image)) {
          image += ".tga";
        }
        // "Use Shader" offers the scripts of BaseDir/scripts, and the archive takes them.
        const auto script = game.find(shader->Script);
        const std::string name = fs::path(shader->Script).filename().string();
        if (script && !script->Origin.InArchive() && !script->Origin.InFolder() &&
            SameDirectory(script->Origin.Path.parent_path(), ShaderDirectory(state)) &&
            std::find(choices.Scripts.begin(), choices.Scripts.end(), name) ==
                choices.Scripts.end()) {
          choices.Scripts.push_back(name);
        }
      }
      // The first matching line decides the slot, whether or not a shader was found.
      break;
    }
    if (image.empty()) {
      choices.Notes.push_back("The skin " + skin + " gives no picture for " +
                              state.SlotLabels[slot] + ", so it is left to choose.");
    }
    // An empty image is stored as well, so every slot read here is overwritten.
    choices.Images[slot] = std::move(image);
  }
  return choices;
}

// Replaces all slot images, including slots the choices leave empty.
void ApplySkinChoices(WizardState& state, const SkinChoices& choices) {
  state.SlotImages = choices.Images;
  for (const std::string& script : choices.Scripts) {
    // Only the entries already in use are searched; the clamp keeps a bad ShaderCount inside the
    // array. RecordShaderFile's false result when the list is full is ignored, so that script is
    // dropped.
    const auto used =
        state.ShaderFiles.begin() + std::clamp<int>(state.ShaderCount, 0, TableSize);
    if (std::find(state.ShaderFiles.begin(), used, script) == used) {
      RecordShaderFile(state, script);
    }
  }
}

} // namespace vendrimoor
