// A model description file, loaded and then used by the skin writer, on real files: the
// description is what people share, and its part names become file names. (The
// description_parse target runs the same on the lines in memory, many times faster.)

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"

namespace fuzz = vendrimoor::fuzz;
namespace fs = std::filesystem;
using namespace vendrimoor;

namespace {

// The wizard's start directory with cfgfiles/, and a game directory with the model's
// directory, made once; every run starts from an empty model directory.
WizardState MakeFixture() {
  const auto& root = fuzz::WorkDirectory::Path();
  WizardState state;
  state.StartDir = (root / "wizard").string();
  state.BaseDir = (root / "baseq3").string();
  state.ModelName = "m";
  state.SkinName = "fuzz";
  state.ModelConfigPath = ModelConfigPathFor("m");
  fs::create_directories(FromStartDir(state, state.ModelConfigPath).parent_path());
  fs::create_directories(ModelDirectory(state));
  return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WizardState fixture = MakeFixture();
  static const fs::path description = FromStartDir(fixture, fixture.ModelConfigPath);
  static const fs::path model = ModelDirectory(fixture);
  fuzz::EmptyDirectory(model);
  fuzz::PutFile(description, fuzz::Bytes(data, size));

  WizardState state = fixture;
  DescriptionLoad load;
  try {
    load = LoadModelDescription(state);
  } catch (const FileError&) {
    return 0; // refused, with a message naming the line
  }
  for (int slot = 0; slot < load.Imagecount && slot < TableSize; ++slot) {
    state.SlotImages[slot] = "image" + std::to_string(slot) + ".tga";
  }
  try {
    WriteSkin(state);
  } catch (const FileError&) {
    // a name the file system refuses, such as one too long: reported, nothing else written
  }
  // Whatever the description says, the only files written are .skin files in the model
  // directory. (A name that would lead elsewhere ends the run with NameOutsideDirectory.)
  fuzz::ForEachFileBelow(fuzz::WorkDirectory::Path(), [](const fs::path& file) {
    fuzz::Check(file == description || (file.parent_path() == model && file.extension() == ".skin"),
                "a file was written outside the model directory");
  });
  return 0;
}
