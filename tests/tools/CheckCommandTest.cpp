// vendrimoor-check's command line: the exit statuses, one line per finding, a game
// directory or an archive, and bad input that gives a reason, never a crash.

#include "CheckCommand.h"

#include "SkinCorpus.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

struct Result {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

Result RunCheck(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  Result result;
  result.Exit = RunCheckCommand(arguments, out, err);
  result.Out = out.str();
  result.Err = err.str();
  return result;
}

const CorpusCase& Case(const std::string& name) {
  for (const auto& c : SkinCorpus()) {
    if (c.Name == name) {
      return c;
    }
  }
  throw std::runtime_error("no corpus case " + name);
}

// A user game directory below a temporary home, paired with OpenArena's install only when
// it is named by its usual place; here it is given by --game or holds the skin loose.
struct Game {
  TempDir Home;
  fs::path Dir = Home / "baseoa";
};

TEST(CheckCommand, ExitStatusSaysCleanWarningsOrErrors) {
  struct Row {
    const char* Case;
    std::vector<std::string> Modes;
    int Exit;
    const char* FirstLine; // "" for no output
  };
  const Row rows[] = {
    {"Good", {"--mode", "free-for-all"}, CheckClean, ""},
    // Every mode by default: without team variants a team game shows the model's own skins.
    {"Good", {}, CheckWarnings, "warning: models/players/beret/upper_gt_red.skin: is missing"},
    {"Good", {"--mode=blue"}, CheckWarnings, "warning: models/players/beret/upper_gt_blue.skin: is missing"},
    {"TopDownTga", {"--mode", "free-for-all"}, CheckWarnings,
     "warning: models/players/beret/gt_upper.tga: is stored top row first"},
    {"MissingIcon", {}, CheckErrors, "error: models/players/beret/icon_gt.tga: is missing"},
  };
  for (const Row& row : rows) {
    Game game;
    WriteCase(Case(row.Case), game.Dir);
    // The skin's files loose in a game directory that holds OpenArena's archives too.
    for (const auto& archive : {"pak0.pk3", "pak2-players.pk3"}) {
      fs::create_symlink(OpenArenaData / archive, game.Dir / archive);
    }
    std::vector<std::string> arguments = row.Modes;
    arguments.insert(arguments.end(), {game.Dir.string(), CorpusModel, CorpusSkin});
    const Result result = RunCheck(arguments);
    EXPECT_EQ(result.Exit, row.Exit) << row.Case << "\n" << result.Out << result.Err;
    EXPECT_EQ(result.Out.substr(0, std::string(row.FirstLine).size()), row.FirstLine) << row.Case;
    EXPECT_EQ(result.Out.empty(), *row.FirstLine == '\0') << row.Case;
    EXPECT_EQ(result.Err, "") << row.Case;
  }
}

TEST(CheckCommand, ChecksAnArchiveWithTheGamesOwnFiles) {
  TempDir dir;
  const fs::path archive = dir / "skin-beret-gt.pk3";
  SkinFiles files = GoodSkin();
  MakeArchive(archive, {files.begin(), files.end()});
  // The archive lies alone, so the game's files come from --game or the installed game.
  EXPECT_EQ(RunCheck({"--mode", "free-for-all", "--game", OpenArenaData.string(), archive.string(),
                      CorpusModel, CorpusSkin})
                .Exit,
            CheckClean);
  EXPECT_EQ(RunCheck({"--mode", "free-for-all", archive.string(), CorpusModel, CorpusSkin}).Exit, CheckClean);

  files.erase("models/players/beret/icon_gt.tga");
  MakeArchive(archive, {files.begin(), files.end()});
  const Result missing = RunCheck({"--game=" + OpenArenaData.string(), archive.string(), CorpusModel, CorpusSkin});
  EXPECT_EQ(missing.Exit, CheckErrors);
  EXPECT_EQ(missing.Out.rfind("error: models/players/beret/icon_gt.tga: is missing", 0), 0u) << missing.Out;
}

TEST(CheckCommand, CannotCheckGivesTheReason) {
  TempDir dir;
  PutFile(dir / "broken.pk3", "this is no zip archive");
  PutFile(dir / "file.txt", "x");
  struct Row {
    std::vector<std::string> Arguments;
    const char* Reason; // a part of standard error
  };
  const std::string data = OpenArenaData.string();
  const Row rows[] = {
    {{}, "GAMEDIR (or ARCHIVE), MODEL and SKIN are needed"},
    {{data, "beret"}, "GAMEDIR (or ARCHIVE), MODEL and SKIN are needed"},
    {{data, "beret", "gt", "more"}, "too many arguments"},
    {{"--frobnicate", data, "beret", "gt"}, "unknown option --frobnicate"},
    {{"--game"}, "--game needs a directory"},
    {{"--game", data, data, "beret", "gt"}, "--game goes with an archive"},
    {{data, "../beret", "gt"}, "MODEL and SKIN are names, not paths"},
    {{(dir / "nowhere").string(), "beret", "gt"}, "not a directory or a .pk3 archive"},
    {{(dir / "file.txt").string(), "beret", "gt"}, "not a directory or a .pk3 archive"},
    {{(dir / "none.pk3").string(), "beret", "gt"}, "no such archive"},
    {{"--game", data, (dir / "broken.pk3").string(), "beret", "gt"}, "broken.pk3: cannot be read as an archive"},
    {{data, "nobody", "gt"}, "the game has no player model \"nobody\""},
  };
  for (const Row& row : rows) {
    const Result result = RunCheck(row.Arguments);
    EXPECT_EQ(result.Exit, CheckCannot) << row.Reason;
    EXPECT_NE(result.Err.find(row.Reason), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "") << row.Reason;
  }
}

TEST(CheckCommand, HelpSaysWhatTheExitStatusesMean) {
  const Result help = RunCheck({"--help"});
  EXPECT_EQ(help.Exit, CheckClean);
  EXPECT_NE(help.Out.find("usage: vendrimoor-check"), std::string::npos);
  EXPECT_NE(help.Out.find("Exit status: 0 nothing found; 1 warnings only; 2 errors; 3 the skin could not be"),
            std::string::npos);
}

TEST(CheckCommand, BadGameFilesAreFindingsNotCrashes) {
  // A broken archive beside the skin: the game skips it, and so does the check, saying so.
  // A model directory that cannot be read (here a link to itself): the skin's files are
  // not found there, and the check says why.
  Game game;
  WriteCase(Case("Good"), game.Dir);
  PutFile(game.Dir / "zz-broken.pk3", "PK\x03\x04 but no more");
  Result result = RunCheck({"--game", OpenArenaData.string(), (game.Dir / "zz-broken.pk3").string(), CorpusModel,
                       CorpusSkin});
  EXPECT_EQ(result.Exit, CheckCannot) << result.Out;

  fs::create_symlink(OpenArenaData / "pak2-players.pk3", game.Dir / "pak2-players.pk3");
  result = RunCheck({game.Dir.string(), CorpusModel, CorpusSkin});
  EXPECT_EQ(result.Exit, CheckWarnings) << result.Out << result.Err;
  EXPECT_NE(result.Out.find("warning: " + (game.Dir / "zz-broken.pk3").string() + ": cannot be read"),
            std::string::npos)
      << result.Out;

  fs::remove_all(game.Dir / "models/players/beret");
  fs::create_directory_symlink("beret", game.Dir / "models/players/beret");
  result = RunCheck({game.Dir.string(), CorpusModel, CorpusSkin});
  EXPECT_EQ(result.Exit, CheckErrors) << result.Out << result.Err;
  EXPECT_NE(result.Out.find("error: " + (game.Dir / "models/players/beret").string() +
                            ": cannot read the directory: "),
            std::string::npos)
      << result.Out;
}

} // namespace
} // namespace vendrimoor::test
