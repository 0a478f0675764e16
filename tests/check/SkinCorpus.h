#pragma once

// Small skins for OpenArena's "beret" model, each made from one good skin with one mistake
// a painter makes (or one form of picture the engine reads), and what the real client did
// with it. The client runs of the acceptance test keep the recorded behaviour honest; the
// check's verdict is measured against it.

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor::test {

inline constexpr const char* CorpusModel = "beret";
inline constexpr const char* CorpusSkin = "gt";

// What the client does with a skin.
enum class ClientSees {
  AsPainted,           // the model wears the skin, every surface with its image
  DefaultModel,        // the skin is rejected: the game's default model is shown
  SurfaceWithoutImage, // the skin is used, but a surface is not drawn or drawn grey
  DropsToMenu,         // the game stops with an error and the client drops to the menu
  Quits,               // the client quits
};

// The check's verdict.
enum class Verdict { Clean, Warnings, Errors };

const char* Name(ClientSees seen);
const char* Name(Verdict verdict);

// The files of one skin: game paths ("models/players/beret/head_gt.skin") and their bytes.
using SkinFiles = std::map<std::string, std::string>;

struct CorpusCase {
  std::string Name;
  std::string What;                     // the mistake, in a few words
  std::function<void(SkinFiles&)> Make; // changes the good skin into this case
  bool Packed = false;                  // the files go into an archive, not loose
  ClientSees Client = ClientSees::AsPainted; // what the real client did
  Verdict Expected = Verdict::Clean;    // the check's verdict
  bool Folder = false;                  // the files go into a .pk3dir folder, not loose
};

const std::vector<CorpusCase>& SkinCorpus();

// Tests name a case by its name.
void PrintTo(const CorpusCase& c, std::ostream* out);

// The good skin: head red, torso green, legs magenta, a yellow 64x64 icon, 64x64 TGAs.
SkinFiles GoodSkin();

// Adds a team variant ("red" or "blue") to a skin's files: its head blue, its torso yellow,
// its legs cyan (v_<team>_head.tga, ...), its .skin files where the game looks for them
// (upper_gt_<team>.skin, lower_gt_<team>.skin, gt/head_<team>.skin) and its icon
// gt/icon_<team>.tga. headSkin, when given, is the head's file instead (a name in the
// model's directory).
void AddTeamVariant(SkinFiles& files, const std::string& team, const std::string& headSkin = {});

// Writes the case's files into the game directory gameDir (loose, as the archive
// gameDir/zz-vendrimoor.pk3, or into the folder gameDir/zz-vendrimoor.pk3dir).
void WriteCase(const CorpusCase& c, const std::filesystem::path& gameDir);

} // namespace vendrimoor::test
