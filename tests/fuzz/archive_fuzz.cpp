// The game's archives: a .pk3 someone sent, read through the game view as the engine would
// see it, listed, every file read, and unpacked into a directory of its own.
//
// Input: the bytes of the archive, placed in a game directory beside one loose file.

#include "FuzzSupport.h"
#include "game/Unpack.h"
#include "platform/FileError.h"

namespace fuzz = vendrimoor::fuzz;
namespace fs = std::filesystem;

namespace {

// The game directory with its loose file and the directory to unpack into, made once.
fs::path MakeFixture() {
  const auto& root = fuzz::WorkDirectory::Path();
  fs::create_directories(root / "game/models/players/m");
  fs::create_directories(root / "out");
  fuzz::PutFile(root / "game/models/players/m/loose.txt", "loose");
  return root / "game";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path gameDir = MakeFixture();
  static const fs::path root = fuzz::WorkDirectory::Path();
  static const fs::path out = root / "out";
  fuzz::EmptyDirectory(out);
  fuzz::PutFile(gameDir / "pak0.pk3", fuzz::Bytes(data, size));

  const vendrimoor::GameFiles game({{}, gameDir});
  for (const auto& file : game.filesBelow("")) {
    fuzz::Check(file.Origin.InArchive() || file.Path == "pak0.pk3" ||
                    file.Path == "models/players/m/loose.txt",
                "a loose file the game directory does not hold");
    fuzz::Check(!file.Origin.InArchive() || vendrimoor::SafeEntryName(file.Origin.Entry),
                "an entry with an unsafe name is used");
    fuzz::Check(game.find(file.Path).has_value(), "a listed file cannot be found");
    try {
      fuzz::Check(game.read(file).size() == file.Size, "a file read is not its stated size");
    } catch (const vendrimoor::FileError&) {
    }
  }
  for (const auto& entry : game.list("models/players")) {
    fuzz::Check(!entry.Name.empty() && entry.Name.find('/') == std::string::npos,
                "a listed name is not one name");
  }
  game.playerModels();

  try {
    vendrimoor::Unpack(game, vendrimoor::FilesToUnpack(game, out, "models"), out);
  } catch (const vendrimoor::FileError&) {
  }
  // Nothing was written beside the two directories, nor into the game directory.
  for (const auto& entry : fuzz::EntriesOf(root)) {
    fuzz::Check(entry.Name == "game" || entry.Name == "out", "a file was written outside the target");
  }
  fuzz::ForEachFileBelow(gameDir, [](const fs::path& file) {
    fuzz::Check(file == gameDir / "pak0.pk3" || file == gameDir / "models/players/m/loose.txt",
                "a file was written into the game directory");
  });
  return 0;
}
