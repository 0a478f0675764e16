// The describer's reading of a model's default skins (other people's models), in memory.
//
// Input: the model name, then each default skin as a part name and its bytes, all separated
// by NUL bytes. A description made from them must read back as made (no line split or
// joined), hold one part line per default skin with a part name the loader accepts, and
// match the skins it was made from.

#include "FuzzSupport.h"
#include "platform/TextFile.h"
#include "skin/Describer.h"
#include "state/SafeName.h"

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzz::Split(fuzz::Bytes(data, size), std::string_view("\0", 1), 9);
  const std::string model(pieces[0]);
  std::vector<DefaultSkin> skins;
  for (std::size_t i = 1; i + 1 < pieces.size(); i += 2) {
    skins.push_back({std::string(pieces[i]), SplitLines(pieces[i + 1])});
  }
  std::vector<std::string> description;
  try {
    description = DescribeModel(model, skins);
  } catch (const DescribeError&) {
    return 0;
  }
  fuzz::Check(SplitLines(JoinLines(description)) == description,
              "the description reads back as other lines");
  std::size_t parts = 0;
  for (const auto& line : description) {
    if (line.starts_with(':')) {
      ++parts;
      fuzz::Check(line.size() >= 3 && !ForbiddenNameCharacter(std::string_view(line).substr(3)),
                  "a part name the loader refuses");
    }
  }
  fuzz::Check(parts == skins.size(), "not one part line per default skin");
  fuzz::Check(CheckDescription(description, skins).empty(),
              "a fresh description does not match its own default skins");
  return 0;
}
