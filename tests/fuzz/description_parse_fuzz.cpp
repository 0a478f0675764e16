// A model description's lines, parsed, and the .skin files the skin writer makes of them,
// in memory: the part names become file names, and the lines become the files' lines. The
// description target does the same on real files, at a small fraction of the speed.

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "state/SafeName.h"

namespace fuzz = vendrimoor::fuzz;
namespace fs = std::filesystem;
using namespace vendrimoor;

namespace {

WizardState MakeFixture() {
  WizardState state;
  state.StartDir = "/wizard";
  state.BaseDir = "/baseq3";
  state.ModelName = "m";
  state.SkinName = "fuzz";
  state.ModelConfigPath = ModelConfigPathFor("m");
  return state;
}

bool TablesCleared(const WizardState& state) {
  for (int i = 0; i < TableSize; ++i) {
    if (!state.PartCodes[i].empty() || state.SlotCodes[i] != FreeEntry) {
      return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WizardState fixture = MakeFixture();
  static const fs::path model = ModelDirectory(fixture);
  const auto description = SplitLines(fuzz::Bytes(data, size));

  WizardState state = fixture;
  DescriptionLoad load;
  try {
    load = ParseModelDescription(state, description);
  } catch (const FileError&) {
    fuzz::Check(TablesCleared(state), "a refused description leaves parts or slots behind");
    return 0;
  }
  fuzz::Check(load.Imagecount >= 0 && load.Imagecount <= TableSize, "more slots than the table holds");
  for (int slot = 0; slot < load.Imagecount; ++slot) {
    state.SlotImages[slot] = "image" + std::to_string(slot) + ".tga";
  }
  for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
    // A part name the description may hold makes one .skin file name in the model directory.
    fs::path file;
    try {
      file = SkinFilePath(state, part);
    } catch (const NameOutsideDirectory&) {
      fuzz::Check(false, "an accepted part name is refused by the skin writer");
    }
    fuzz::Check(file.parent_path() == model &&
                    file.filename() == state.PartNames[part] + "_" + state.SkinName + ".skin",
                "a part name leads out of the model directory");
    // The file reads back as the lines written: none holds a line end.
    for (const auto& line : SkinLines(state, description, part)) {
      fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a .skin line breaks into other lines");
    }
  }
  return 0;
}
