// The check's verdict on every skin of the corpus, with the real OpenArena data: the
// beret model comes from the game's archives, the skin from a user game directory.

#include "check/SkinCheck.h"

#include "SkinCorpus.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>

namespace vendrimoor::test {
namespace {

Verdict VerdictOf(const std::vector<Finding>& findings) {
  if (HasErrors(findings)) {
    return Verdict::Errors;
  }
  return findings.empty() ? Verdict::Clean : Verdict::Warnings;
}

class CheckCorpus : public testing::TestWithParam<CorpusCase> {};

TEST_P(CheckCorpus, VerdictIsWhatTheClientCallsFor) {
  const CorpusCase& c = GetParam();
  TempDir home;
  WriteCase(c, home / "baseoa");
  const GameFiles game(GameLocation{OpenArenaData, home / "baseoa"});
  const ArchiveOverlay files(game);
  const auto findings = CheckSkin(files, CorpusModel, CorpusSkin);
  std::string lines;
  for (const auto& finding : findings) {
    lines += "  " + FindingLine(finding) + "\n";
  }
  std::cout << "check: " << c.Name << " (" << c.What << "), client: " << Name(c.Client) << ": "
            << Name(VerdictOf(findings)) << "\n" << lines;
  EXPECT_EQ(Name(VerdictOf(findings)), std::string(Name(c.Expected))) << lines;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CheckCorpus, testing::ValuesIn(SkinCorpus()),
                         [](const auto& param) { return param.param.Name; });

} // namespace
} // namespace vendrimoor::test
