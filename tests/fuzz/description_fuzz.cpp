// A model description file, loaded and then used by the skin writer, on real files: the
// description is what people share, and its part names become file names.

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"

namespace fuzz = vendrimoor::fuzz;
namespace fs = std::filesystem;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& root = fuzz::WorkDirectory::Path();
  fuzz::WorkDirectory::Empty();
  WizardState state;
  state.StartDir = (root / "wizard").string();
  state.BaseDir = (root / "baseq3").string();
  state.ModelName = "m";
  state.SkinName = "fuzz";
  state.ModelConfigPath = ModelConfigPathFor("m");
  const fs::path description = FromStartDir(state, state.ModelConfigPath);
  const fs::path model = ModelDirectory(state);
  fs::create_directories(description.parent_path());
  fs::create_directories(model);
  fuzz::PutFile(description, fuzz::Bytes(data, size));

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
  // directory. (A name that would lead elsewhere ends here with NameOutsideDirectory.)
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      const fs::path& file = entry.path();
      fuzz::Check(file == description ||
                      (file.parent_path() == model && file.extension() == ".skin"),
                  "a file was written outside the model directory");
    }
  }
  return 0;
}
