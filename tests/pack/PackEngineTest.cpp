// Acceptance: a skin with bot files, packed by the real archiver as the wizard packs it,
// is loaded by the real game engine from the archive alone.

#include "bot/BotFiles.h"
#include "bot/BotProfile.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "platform/TextFile.h"
#include "support/GameEngine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::PutFile;
using test::TempDir;

// A status of -1 marks a run that did not finish normally; err then carries the reason.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Passes each argument separately, runs in workingDirectory and waits up to 60 seconds. A failed
// start, timeout or crash gives status -1; otherwise it returns the exit code and both captured
// streams.
ProgramRun RunAndWait(const fs::path& program, const std::vector<std::string>& arguments,
                      const fs::path& workingDirectory) {
  QStringList list;
  for (const auto& argument : arguments) {
    list.append(QString::fromStdString(argument));
  }
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
  process.start(QString::fromStdString(program.string()), list);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    return {-1, "", program.string() + " did not finish: " + process.errorString().toStdString()};
  }
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PackEngineTest, theGameLoadsTheBotFromTheArchiveTheArchiverMade) {
  // scripts/setup installs the engine, so its absence is a broken setup, not a skip.
  ASSERT_TRUE(test::GameEngineInstalled())
      << "the game engine (ioquake3-server, openarena-server) is not installed";
  const char* dist = std::getenv("VENDRIMOOR_DIST_DIR");
  ASSERT_NE(dist, nullptr) << "VENDRIMOOR_DIST_DIR is not set";

  TempDir home;
  WizardState state;
  // Every slot and shader entry starts as FreeEntry, so only the entries set below are listed.
  for (int i = 0; i < TableSize; ++i) {
    state.SlotCodes[i] = std::string(FreeEntry);
    state.ShaderFiles[i] = std::string(FreeEntry);
  }
  state.StartDir = dist;
  state.BaseDir = (home / "baseoa").string();
  // The archiver directory and the pack name contain spaces, an ampersand, parentheses and an
  // apostrophe, which must survive as single arguments.
  state.ArchiverDir = (home / "my tools & (more)").string();
  state.ModelName = "sarge";
  state.SkinName = "Redrust";
  state.AuthorName = "Ann";
  state.PackFileName = "zz my skins & co's.pk3";
  fs::create_directories(state.ArchiverDir);
  fs::copy_file(WZZIP_PROGRAM, fs::path(state.ArchiverDir) / ArchiverFileName);

  // The skin's files as the wizard leaves them in the model directory.
  const fs::path model = ModelDirectory(state);
  PutFile(model / "body red.tga", "body picture");
  PutFile(model / "head.tga", "head picture");
  PutFile(model / "face.tga", "icon picture");
  PutFile(home / "baseoa/scripts/redrust.shader", "models/players/sarge/redrust { }\n");
  const std::pair<const char*, const char*> parts[] = {{"hd", "head"}, {"up", "upper"}, {"lo", "lower"}};
  for (int i = 0; i < 3; ++i) {
    state.PartCodes[i] = parts[i].first;
    state.PartNames[i] = parts[i].second;
    // Writes the three skin files head_Redrust.skin, upper_Redrust.skin and lower_Redrust.skin,
    // each naming the body picture.
    PutFile(model / (std::string(parts[i].second) + "_Redrust.skin"),
            "tag_head,\r\nsurface,models/players/sarge/body red.tga\r\n");
  }
  state.SlotCodes[0] = "s1";
  state.SlotImages[0] = "body red.tga";
  state.SlotCodes[1] = "s2";
  state.SlotImages[1] = "head.tga";
  state.ShaderFiles[0] = "redrust.shader";
  // The icon, the readme with the bot note and the bot files are made by the wizard's own calls;
  // the profile uses skill 4, which the engine output must report.
  CopyIcon(state, model, "face.tga");
  WriteReadme(state, true);
  WriteBotFiles(state, MakeBotProfile("female", 4, {60, 50, 40, 30, 20, 70, 80, 10, 90, 0},
                                      {20, 45, 60, 30, 100, 85, 70, 50, 0}));

  // An archive the user picks to add to, holding something of its own.
  PutFile(home / "baseoa/other list", "readme-pack.txt\r\n");
  PutFile(home / "baseoa/readme-pack.txt", "a pack of skins\r\n");
  // The chosen archive is created first from its own list, so the later add must keep
  // readme-pack.txt in it.
  ASSERT_EQ(RunAndWait(WZZIP_PROGRAM, {"-rP", state.PackFileName, "@other list"}, state.BaseDir)
              .status,
            0);

  ASSERT_TRUE(CanRunArchiver(state, true));
  WriteArchiveList(state, true, true);
  const ArchiverCommandLine command = ArchiverCommand(state, true);
  EXPECT_EQ(command.Text(),
            state.ArchiverDir + "/wzzip -arP zz my skins & co's.pk3 @zipfilelist");
  // The archiver must exit with 0 and write nothing to standard error.
  const ProgramRun packed = RunAndWait(command.Program, command.Arguments, state.BaseDir);
  ASSERT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.err, "");

  const fs::path archive = home / "baseoa" / state.PackFileName;
  // unzip -t tests the archive's integrity; exit status 0 means it passed.
  const ProgramRun check = RunAndWait("/usr/bin/unzip", {"-t", archive.string()}, home.path());
  EXPECT_EQ(check.status, 0) << check.out << check.err;

  std::vector<std::string> expected = {"readme-pack.txt"};
  // The expected names are the archive's own entry, then each list line in order with slashes, and
  // the icon wildcard becomes the .tga that CopyIcon wrote.
  for (std::string line : ReadLines(ArchiveListPath(state))) {
    std::replace(line.begin(), line.end(), '\\', '/');
    if (line.ends_with("icon_Redrust.*")) {
      line.replace(line.size() - 1, 1, "tga");
    }
    expected.push_back(line);
  }
  // unzip -Z1 prints one stored name per line, in archive order.
  const ProgramRun names = RunAndWait("/usr/bin/unzip", {"-Z1", archive.string()}, home.path());
  std::vector<std::string> stored = SplitLines(names.out);
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(expected.size(), 14u); // own entry, 5 bot files, 2 images, shader, 3 skins, readme, icon

  // Only the archive stays, so the bot can come from nowhere else.
  for (const auto& entry : fs::directory_iterator(home / "baseoa")) {
    // The loose skin files, the shader, the bot files and both lists are removed.
    if (entry.path().extension() != ".pk3") {
      fs::remove_all(entry.path());
    }
  }

  // The output must name the archive and report the bot's skill and files loaded from it, and the
  // bot must enter the game.
  const auto run = test::RunGameEngine(home.path(), "Redrust");
  const std::string& out = run.output;
  EXPECT_TRUE(Contains(out, "zz my skins & co's.pk3")) << out;
  EXPECT_TRUE(Contains(out, "loaded skill 4 from bots/Redrust_c.c")) << out;
  EXPECT_TRUE(Contains(out, "loaded bots/Redrust_i.c")) << out;
  EXPECT_TRUE(Contains(out, "loaded bots/Redrust_w.c")) << out;
  EXPECT_TRUE(run.botEntered) << out;
  std::cout << "The engine about the archive and the bot:\n";
  for (const auto& line : SplitLines(out)) {
    // Prints only the lines that mention the skin in either case or a .pk3 entry, for a reader of
    // the test log.
    if (Contains(line, "Redrust") || Contains(line, "redrust") || Contains(line, ".pk3 (")) {
      std::cout << line << '\n';
    }
  }
}

} // namespace
} // namespace vendrimoor
