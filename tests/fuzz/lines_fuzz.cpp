// The line splitter every text reader stands on (settings, descriptions, default skins,
// shader scripts, archive lists).

#include "FuzzSupport.h"
#include "platform/TextFile.h"

namespace fuzz = vendrimoor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::Bytes(data, size);
  const auto lines = vendrimoor::SplitLines(bytes);

  std::string kept;   // the input without its line ends
  std::string joined; // the lines one after the other
  for (const char c : bytes) {
    if (c != '\r' && c != '\n') {
      kept += c;
    }
  }
  for (const auto& line : lines) {
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    joined += line;
  }
  fuzz::Check(joined == kept, "the lines lost or changed characters");
  fuzz::Check(vendrimoor::SplitLines(vendrimoor::JoinLines(lines)) == lines,
              "lines written with CR LF read back differently");
  return 0;
}
