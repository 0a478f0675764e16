#pragma once

// The one record of state that every window and operation of the wizard shares.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vendrimoor {

inline constexpr int TableSize = 16;
using Table = std::array<std::string, TableSize>;

// Marks a free entry of SlotCodes and ShaderFiles; the slot list ends at the first one.
inline constexpr std::string_view FreeEntry = "##";
// A PartCodes entry of "" ends the part list.

// What a team's variant of the skin shows in one image slot.
enum class TeamSlotKind : std::uint8_t {
  SameAsSkin,   // the slot's picture, as the skin itself shows it
  OtherPicture, // another picture of the model directory
  TeamCopy,     // a recoloured copy of the slot's picture, <image>_red.tga or _blue.tga
};

struct TeamSlot {
  TeamSlotKind Kind = TeamSlotKind::SameAsSkin;
  std::string Image; // the picture's name for OtherPicture and TeamCopy; unused otherwise
};

// One team's variant of the skin, for team games. Nothing of it is written while Made is
// false, so a skin without variants leaves exactly the files it always did.
struct TeamVariant {
  bool Made = false;
  std::array<TeamSlot, TableSize> Slots; // by image slot, as SlotImages
  bool OwnIcon = false; // the painter saved this team's icon from the 3D view
};

// The index of each team's variant in WizardState::Teams.
inline constexpr int RedTeamIndex = 0;
inline constexpr int BlueTeamIndex = 1;

struct WizardState {
  std::string BaseDir;     // the game's base directory, as the Setup window's picker gave it
  std::string AuthorName;  // for the readme
  std::string AuthorEmail;
  std::string AuthorWeb;
  std::string ArchiverDir;     // directory that holds the archiver
  std::string ModelName;       // the chosen player model directory below BaseDir/models/players
  std::string ModelConfigPath; // "cfgfiles/" + ModelName + ".cfg", relative to StartDir
  std::string SkinName;        // as typed
  Table PartCodes;   // two-character code of each model part
  Table PartNames;   // file-name stem of each part's .skin file
  Table SlotCodes;   // two-character code of each image slot
  Table SlotLabels;  // description of each slot, shown in the prompt
  Table SlotImages;  // image name chosen for each slot
  Table ShaderFiles; // shader script files confirmed in the shader dialog
  std::int16_t SlotIndex = 0;   // slot that the next chosen image fills
  std::int16_t ShaderCount = 0; // ShaderFiles entries in use
  std::string StartDir;         // the directory the program started in; an installed
                                // wizard's shipped data (cfgfiles/, aifiles/)
  std::string ConfigDir;        // holds the settings file; "" stands for StartDir
  std::string UserDataDir;      // an installed wizard's user data folder, whose cfgfiles/ come
                                // before StartDir's; "" when there is none
  std::string ExtraDescription; // extra line for the readme
  std::string PackFileName;     // existing archive in BaseDir to add to; "" when none
  std::string PreviewPath;      // full path of the image to preview
  std::string ShaderImage;      // image name from the last shader line picked, or ""
  std::array<TeamVariant, 2> Teams; // the red and the blue team's variants
  std::string OpenedSkin;       // the existing skin whose choices the slots started from; ""
                                // for a skin begun from nothing
};

// A path the program keeps relative (settings file, model descriptions), resolved against
// the start directory. The process's current directory never changes, so this is the
// same file a relative open would find.
std::filesystem::path FromStartDir(const WizardState& state, const std::filesystem::path& path);

// The directory that holds the settings file: ConfigDir, or StartDir when ConfigDir is "".
std::filesystem::path ConfigDirectory(const WizardState& state);

// The model directory: BaseDir/models/players/ModelName. It holds the model's images and
// every .skin, icon and readme file written for it. Throws NameOutsideDirectory when
// ModelName would lead out of the players directory.
std::filesystem::path ModelDirectory(const WizardState& state);

} // namespace vendrimoor
