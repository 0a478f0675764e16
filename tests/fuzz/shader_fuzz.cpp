// A shader script of the game, read for the lines that name the model's shaders.

#include "FuzzSupport.h"
#include "skin/ShaderLookup.h"

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

// Writes the fuzz input to a shader script on disk, takes the lines ShaderLinesForModel picks for
// the model "sarge", and checks that each starts with that model's prefix, holds no line end, and
// gives its tail after the prefix plus ".tga" as its image name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::WorkDirectory::Path() / "fuzz.shader";
  fuzz::PutFile(file, fuzz::Bytes(data, size));
  const std::string prefix = ShaderPrefix("sarge");
  for (const auto& line : ShaderLinesForModel(file, "sarge")) {
    fuzz::Check(line.starts_with(prefix), "a listed line lacks the model's prefix");
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a listed line holds a line end");
    const auto image = ShaderImageFromLine(line, "sarge");
    // A line that is the prefix alone must therefore give just ".tga".
    fuzz::Check(image == line.substr(prefix.size()) + ".tga", "the image name is not the line's tail");
  }
  return 0;
}
