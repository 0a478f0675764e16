// The archiver's list file read in memory, as the archiver reads it before it looks at any
// file: every line's path, and the wildcard of each line's last component matched against
// the names the other lines give, with and without regard to case, against a plain
// reference matcher. The wzzip target runs whole lists on real files, many times slower.
//
// Input: the list file's bytes.

#include "FuzzSupport.h"
#include "Wzzip.h"
#include "platform/TextFile.h"

namespace fuzz = vendrimoor::fuzz;

namespace {

// The lines whose last components are matched against each other, and the longest
// component matched: enough for every way "*" and "?" can meet, small enough for speed.
constexpr std::size_t MatchedLines = 8;
constexpr std::size_t MatchedLength = 32;

// Wildcard matching by the book: match[i][j] when pattern[i...] matches name[j...].
bool ReferenceMatch(std::string_view pattern, std::string_view name, bool caseSensitive) {
  const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  const auto same = [&](char a, char b) { return caseSensitive ? a == b : fold(a) == fold(b); };
  constexpr std::size_t Width = MatchedLength + 1;
  bool match[Width][Width] = {};
  match[pattern.size()][name.size()] = true;
  for (std::size_t i = pattern.size(); i-- > 0;) {
    for (std::size_t j = name.size() + 1; j-- > 0;) {
      const bool rest = j < name.size();
      if (pattern[i] == '*') {
        match[i][j] = match[i + 1][j] || (rest && match[i][j + 1]);
      } else {
        match[i][j] = rest && (pattern[i] == '?' || same(pattern[i], name[j])) && match[i + 1][j + 1];
      }
    }
  }
  return match[0][0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = vendrimoor::SplitLines(fuzz::Bytes(data, size));
  std::vector<std::string> lasts;
  for (const auto& line : lines) {
    const auto parsed = vendrimoor::ParseListLine(line);
    fuzz::Check(parsed.Refusal.empty() != parsed.Components.empty(),
                "a line is both refused and read, or neither");
    for (const auto& part : parsed.Components) {
      fuzz::Check(!part.empty() && part != "." && part != ".." &&
                      part.find_first_of("/\\") == std::string::npos,
                  "a path component that is not one name below the working directory");
      for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        fuzz::Check(byte >= 0x20 && byte != 0x7f, "a control character in a stored name");
      }
    }
    if (!parsed.Components.empty()) {
      lasts.push_back(parsed.Components.back());
    }
  }
  for (std::size_t p = 0; p < lasts.size() && p < MatchedLines; ++p) {
    for (std::size_t n = 0; n < lasts.size() && n < MatchedLines; ++n) {
      const std::string_view pattern = lasts[p];
      const std::string_view name = lasts[n];
      if (pattern.size() > MatchedLength || name.size() > MatchedLength) {
        continue;
      }
      for (const bool caseSensitive : {true, false}) {
        fuzz::Check(vendrimoor::WildcardMatch(pattern, name, caseSensitive) ==
                        ReferenceMatch(pattern, name, caseSensitive),
                    "the wildcard matches otherwise than the reference");
      }
    }
  }
  return 0;
}
