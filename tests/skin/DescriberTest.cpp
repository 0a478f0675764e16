/*
 * Tests of the describer. DescribeModel turns a model's default skins into description lines,
 * CheckDescription compares a description with those skins, and RunDescribeCommand drives both
 * over a game directory, writing .cfg files and messages and returning an exit status. The
 * expected lines show the format: part lines start with ':' and a code, then come '#' lines, one
 * per image slot, then one line per default skin line holding the part code, a slot code or "--",
 * and the surface with its path cut back to the model's directory. DescribeGameTest builds a
 * throwaway game directory, and the last two tests start the built program as a separate process.
 */
#include "skin/Describer.h"
#include "DescriberCommand.h"
#include "support/Faults.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <sstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::Listing;
using test::PutFile;
using test::TempDir;
using Kind = DescribeMessage::Kind;
using Lines = std::vector<std::string>;

// Parts come out as head, upper, lower whatever the input order, and slots are numbered in order
// of first use. body.tga, used by all three parts, gets one slot 02 that lists all three surfaces.
// arms.tga from another model's directory still gets slot 03. glow has no image extension, so it
// gets "--", as do the empty line and tag_head.
TEST(DescribeModelTest, givesPartsSlotsAndOneSkinLinePerDefaultLine) {
  const std::vector<DefaultSkin> skins = {
      {"lower", {"l_legs,models/players/robo/body.tga", "tag_torso,"}},
      {"upper", {"u_torso,models/players/robo/body.tga", "u_arms,models/players/other/arms.tga",
                 "u_glow,models/players/robo/glow", "", "tag_head"}},
      {"head", {"h_head,models/players/robo/head.tga", "h_visor,models/players/robo/body.tga"}},
  };
  const Lines expected = {
      ":hehead",
      ":upupper",
      ":lolower",
      "#01head (h_head), like head.tga",
      "#02head, upper body and lower body (h_visor, u_torso, l_legs), like body.tga",
      "#03upper body (u_arms), like other/arms.tga",
      "he01h_head,models/players/robo/",
      "he02h_visor,models/players/robo/",
      "up02u_torso,models/players/robo/",
      "up03u_arms,models/players/robo/",
      "up--u_glow,models/players/robo/glow",
      "up--",
      "up--tag_head",
      "lo02l_legs,models/players/robo/",
      "lo--tag_torso,",
  };
  EXPECT_EQ(DescribeModel("robo", skins), expected);
}

TEST(DescribeModelTest, keepsOddButHarmlessLinesAsTheGameWouldReadThem) {
  // Upper-case surfaces and extensions, blanks around the reference, a .jpg beside a .tga
  // of the same stem (two files, two slots), a backslash path.
  const std::vector<DefaultSkin> skins = {
      {"upper", {"U_Torso, models/players/robo/Body.TGA  ", "u_cape,models\\players\\robo\\cape.jpg",
                 "u_belt,models/players/robo/body.tga", "U_TORSO,models/players/robo/Body.TGA"}},
  };
  // Slots go by exact file name, so Body.TGA and body.tga get different slots while the repeated
  // U_TORSO line reuses 01. The blank after the comma stays in the output line, and the backslash
  // path is rewritten with slashes.
  const Lines expected = {
      ":upupper",
      "#01upper body (U_Torso), like Body.TGA",
      "#02upper body (u_cape), like cape.jpg",
      "#03upper body (u_belt), like body.tga",
      "up01U_Torso, models/players/robo/",
      "up02u_cape,models/players/robo/",
      "up03u_belt,models/players/robo/",
      "up01U_TORSO,models/players/robo/",
  };
  EXPECT_EQ(DescribeModel("robo", skins), expected);
}

// The known upper keeps its code up and comes first; the other parts get p0, p1, p2 in byte order
// of their names ('#' sorts before 'u'), so no code is cut from a name and none can clash.
TEST(DescribeModelTest, givesDistinctSafeCodesWhateverThePartNames) {
  const std::vector<DefaultSkin> skins = {
      {"uppercase", {"a,x.tga"}}, {"upper", {"b,x.tga"}}, {"#x", {"c,x.tga"}}, {"u", {"d,x.tga"}}};
  const auto description = DescribeModel("m", skins);
  EXPECT_EQ(Lines(description.begin(), description.begin() + 4),
            (Lines{":upupper", ":p0#x", ":p1u", ":p2uppercase"}));
}

// Sixteen is the limit for distinct images and for parts: seventeen of either throws, as does a
// model with no image at all. With one image dropped, the same skins give 1 part line, 16 slot
// lines and 16 skin lines.
TEST(DescribeModelTest, refusesWhatADescriptionCannotHold) {
  std::vector<DefaultSkin> manyImages = {{"upper", {}}};
  for (int i = 0; i < 17; ++i) {
    manyImages[0].Lines.push_back("s" + std::to_string(i) + ",img" + std::to_string(i) + ".tga");
  }
  std::vector<DefaultSkin> manyParts;
  for (int i = 0; i < 17; ++i) {
    manyParts.push_back({"part" + std::to_string(i), {"s,img.tga"}});
  }
  const std::vector<DefaultSkin> noImage = {{"upper", {"u_torso,some/shader", "tag_head"}}};

  EXPECT_THROW(DescribeModel("m", manyImages), DescribeError);
  EXPECT_THROW(DescribeModel("m", manyParts), DescribeError);
  EXPECT_THROW(DescribeModel("m", noImage), DescribeError);
  manyImages[0].Lines.pop_back();
  EXPECT_EQ(DescribeModel("m", manyImages).size(), 1u + 16u + 16u);
}

// A control character carried into the description would split a line there or make a
// part name no .skin file can have; the description would read back as another model.
TEST(DescribeModelTest, refusesNamesTheDescriptionCannotCarry) {
  const std::string good = "h_head,models/players/robo/head.tga";
  const struct {
    const char* model;
    std::vector<DefaultSkin> skins;
    const char* message;
  } cases[] = {
      {"ro\rbo", {{"head", {good}}}, "the model name holds a control character"},
      {"robo", {{"he\rad", {good}}},
       "the part name of he\rad_default.skin holds a control character (0x0D)"},
      {"robo", {{"he*", {good}}}, "the part name of he*_default.skin holds \"*\""},
      {"robo", {{"head", {"tag_head,", "h_head,models/players/robo/he\x0B:xxad.tga"}}},
       "head_default.skin line 2: the image name holds a control character"},
  };
  // Each case must throw, and its message must contain the expected text, which names the file
  // and, where it matters, the line at fault.
  for (const auto& c : cases) {
    try {
      DescribeModel(c.model, c.skins);
      ADD_FAILURE() << c.message;
    } catch (const DescribeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Surfaces are compared without regard to case. Line numbers count from 1 over the whole
// description, so u_tail on the seventh line is reported. A declared part with no skin file is
// reported by part, and the zz line, which belongs to no declared part, draws nothing.
TEST(CheckDescriptionTest, reportsSurfacesTheDefaultSkinsLackByLine) {
  const std::vector<DefaultSkin> skins = {{"upper", {"U_Torso,a.tga", "tag_head", ""}}};
  const Lines description = {
      ":upupper",  ":hehead",          "#01body",
      "up01u_torso,models/players/m/", // case does not matter to the game
      "up--tag_head",   "up--",        "up01u_tail,models/players/m/",
      "he01h_head,x/",  "zz--nobody,x",
  };
  EXPECT_EQ(CheckDescription(description, skins),
            (Lines{"line 7: surface u_tail is not in upper_default.skin",
                   "part head: the model has no head_default.skin"}));
}

// A game directory with models below models/players, and descriptions written beside it.
class DescribeGameTest : public testing::Test {
protected:
  // Writes one part's default skin below baseq3/models/players; PutFile makes the directories on
  // the way.
  void Model(const std::string& model, const std::string& part, std::string_view bytes) {
    PutFile(dir / "baseq3/models/players" / model / (part + "_default.skin"), bytes);
  }
  // A model whose upper and lower share body.tga, which gives three parts and two slots.
  void Standard(const std::string& model) {
    Model(model, "head", "h_head,models/players/" + model + "/head.tga\r\n");
    Model(model, "upper", "u_torso,models/players/" + model + "/body.tga\r\n");
    Model(model, "lower", "l_legs,models/players/" + model + "/body.tga\r\n");
  }
  // Calls the command as a user would: --out to cfgfiles first, then the caller's options, the
  // game directory, and any model names. Both streams are emptied first, so each run's messages
  // stand alone.
  int Run(Lines arguments, const Lines& models = {}) {
    out.str("");
    err.str("");
    arguments.insert(arguments.begin(), {"--out", (dir / "cfgfiles").string()});
    arguments.push_back((dir / "baseq3").string());
    arguments.insert(arguments.end(), models.begin(), models.end());
    return RunDescribeCommand(arguments, dir / "program", out, err);
  }
  // An absent description reads as "<missing>", which the tests compare against.
  std::string Cfg(const std::string& model) { return FileBytes(dir / "cfgfiles" / (model + ".cfg")); }

  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

// beta shows that LF ends are written as CR LF, that a blank line becomes a bare "up--" line, that
// the blank after tag_head is kept, and that a missing head is only a warning. The textures
// directory has no default skins, so it is not a model.
TEST_F(DescribeGameTest, writesEveryModelWithCrLfAndListsWhatItWrote) {
  Standard("alpha");
  // LF line ends, blank lines, trailing blanks, upper case and a .jpg; no head.
  Model("beta", "upper", "U_TORSO,models/players/beta/skin.jpg \n\ntag_head \n");
  Model("beta", "lower", "l_legs,models/players/beta/skin.jpg");
  PutFile(dir / "baseq3/models/players/textures/skin.tga", "x"); // no default skins: no model

  EXPECT_EQ(Run({}), DescribeOk);
  EXPECT_EQ(Cfg("alpha"), ":hehead\r\n:upupper\r\n:lolower\r\n"
                          "#01head (h_head), like head.tga\r\n"
                          "#02upper body and lower body (u_torso, l_legs), like body.tga\r\n"
                          "he01h_head,models/players/alpha/\r\n"
                          "up02u_torso,models/players/alpha/\r\n"
                          "lo02l_legs,models/players/alpha/\r\n");
  EXPECT_EQ(Cfg("beta"), ":upupper\r\n:lolower\r\n"
                         "#01upper body and lower body (U_TORSO, l_legs), like skin.jpg\r\n"
                         "up01U_TORSO,models/players/beta/\r\n"
                         "up--\r\n"
                         "up--tag_head \r\n"
                         "lo01l_legs,models/players/beta/\r\n");
  EXPECT_FALSE(fs::exists(dir / "cfgfiles/textures.cfg"));
  const auto beta = (dir / "baseq3/models/players/beta").string();
  // The warning names the missing head skin by its full path; the summary lines count parts and
  // slots, with "slot" singular for one.
  EXPECT_EQ(err.str(), "vendrimoor-describe: warning: " + beta +
                           "/head_default.skin: missing; beta is described without a head part\n");
  EXPECT_EQ(out.str(), "wrote " + (dir / "cfgfiles/alpha.cfg").string() +
                           ": 3 parts, 2 image slots\n"
                           "wrote " + (dir / "cfgfiles/beta.cfg").string() +
                           ": 2 parts, 1 image slot\n");
}

// One model per failure: too many images, no image, a directory where a skin file should be, and a
// self-referring link that cannot be listed. Each is reported and skipped while alpha and omega
// are still written, and the status says that some failed.
TEST_F(DescribeGameTest, reportsAndSkipsModelsItCannotDescribeButDescribesTheRest) {
  Standard("alpha");
  Standard("omega");
  std::string manyImages;
  for (int i = 0; i < 17; ++i) {
    manyImages += "s" + std::to_string(i) + ",models/players/crowded/" + std::to_string(i) + ".tga\r\n";
  }
  Model("crowded", "upper", manyImages);
  Model("plain", "upper", "u_torso,models/players/plain/glow\r\n");
  fs::create_directories(dir / "baseq3/models/players/broken/upper_default.skin");
  // A directory that cannot be read even by root: a link that points at itself.
  fs::create_directory_symlink("looped", dir / "baseq3/models/players/looped");

  EXPECT_EQ(Run({}), DescribeSomeFailed);
  EXPECT_NE(Cfg("alpha"), "<missing>");
  EXPECT_NE(Cfg("omega"), "<missing>");
  for (const std::string model : {"crowded", "plain", "broken", "looped"}) {
    EXPECT_EQ(Cfg(model), "<missing>") << model;
  }
  const auto players = (dir / "baseq3/models/players").string();
  const std::string messages = err.str();
  for (const std::string& expected : {
           players + "/broken/upper_default.skin: is a directory; broken not described",
           players + "/crowded: 17 distinct images in the default skins, more than the 16",
           players + "/plain: the default skins name no image file",
           players + "/looped: cannot read the directory: Too many levels of symbolic links",
       }) {
    EXPECT_NE(messages.find(expected), std::string::npos) << expected << "\nin:\n" << messages;
  }
}

TEST_F(DescribeGameTest, reportsANameWithAControlCharacterAndWritesNoDescription) {
  // The file name's CR would end the part line, and ":xxevil" would become a part of its own.
  Model("robo", "head\r:xxevil", "h_head,models/players/robo/head.tga\r\n");
  Model("robo", "upper", "u_torso,models/players/robo/body.tga\r\n");

  // The whole model is refused, not only the bad part, so no robo.cfg appears, and the message
  // gives the character's code.
  EXPECT_EQ(Run({}), DescribeSomeFailed);
  EXPECT_EQ(Cfg("robo"), "<missing>");
  EXPECT_NE(err.str().find((dir / "baseq3/models/players/robo").string() +
                           ": the part name of head\r:xxevil_default.skin holds a control "
                           "character (0x0D), which cannot be part of a .skin file name; robo "
                           "not described"),
            std::string::npos)
      << err.str();
}

// gamma is first described from unpacked files to get the expected bytes; the same skins inside
// pak0.pk3 must then give the same description.
TEST_F(DescribeGameTest, describesModelsFoundOnlyInTheGamesArchivesAsFromUnpackedFiles) {
  const std::vector<std::pair<std::string, std::string>> gamma = {
      {"models/players/gamma/head_default.skin", "h_head,models/players/gamma/head.tga\r\n"},
      {"models/players/gamma/upper_default.skin", "u_torso,models/players/gamma/body.tga\r\n"},
      {"models/players/gamma/lower_default.skin", "l_legs,models/players/gamma/body.tga\r\n"}};
  for (const auto& [name, bytes] : gamma) {
    PutFile(dir / "unpacked/baseq3" / name, bytes);
  }
  ASSERT_EQ(RunDescribeCommand({"--out", (dir / "fromUnpacked").string(),
                                (dir / "unpacked/baseq3").string()},
                               dir / "program", out, err),
            DescribeOk);

  Standard("alpha");
  auto packed = gamma;
  // The loose head skin of alpha wins over the archive's.
  packed.push_back({"models/players/alpha/head_default.skin", "h_other,models/players/x.tga\r\n"});
  test::MakeArchive(dir / "baseq3/pak0.pk3", packed);
  // A .pk3 that is not a zip draws only a warning and does not change the exit status.
  PutFile(dir / "baseq3/broken.pk3", "no archive");

  EXPECT_EQ(Run({}), DescribeOk);
  EXPECT_EQ(Cfg("gamma"), FileBytes(dir / "fromUnpacked/gamma.cfg"));
  // alpha is described from its loose head skin, not from the archive's h_other line.
  EXPECT_NE(Cfg("alpha").find("he01h_head,models/players/alpha/\r\n"), std::string::npos);
  EXPECT_EQ(err.str(), "vendrimoor-describe: warning: " + (dir / "baseq3/broken.pk3").string() +
                           ": cannot be read: Not a zip archive\n");
}

// An existing description is kept and counts as a failure; --force replaces it.
TEST_F(DescribeGameTest, leavesExistingDescriptionsAloneUnlessForced) {
  Standard("alpha");
  PutFile(dir / "cfgfiles/alpha.cfg", "hand made\r\n");

  EXPECT_EQ(Run({}), DescribeSomeFailed);
  EXPECT_EQ(Cfg("alpha"), "hand made\r\n");
  EXPECT_NE(err.str().find("alpha.cfg: exists and was left as it is (--force replaces it)"),
            std::string::npos);
  EXPECT_EQ(Run({"--force"}), DescribeOk);
  EXPECT_EQ(Cfg("alpha").substr(0, 9), ":hehead\r\n");
}

TEST_F(DescribeGameTest, describesOnlyTheModelsNamed) {
  Standard("alpha");
  Standard("omega");
  EXPECT_EQ(Run({}, {"omega"}), DescribeOk) << err.str();
  EXPECT_EQ(Cfg("alpha"), "<missing>");
  EXPECT_NE(Cfg("omega"), "<missing>");
  // A name that leads out of the models directory is refused before anything is read.
  EXPECT_EQ(Run({}, {"../../etc"}), DescribeSomeFailed);
  // A named model that the game does not have also fails.
  EXPECT_EQ(Run({}, {"missing"}), DescribeSomeFailed);
}

TEST_F(DescribeGameTest, checkReportsSurfacesTheModelLacks) {
  Standard("alpha");
  Standard("omega");
  ASSERT_EQ(Run({}), DescribeOk);
  EXPECT_EQ(Run({"--check"}), DescribeOk) << err.str();
  EXPECT_EQ(err.str(), "");

  // The model changed under its description: the head lost its surface.
  Model("omega", "head", "h_face,models/players/omega/head.tga\r\n");
  EXPECT_EQ(Run({"--check"}), DescribeSomeFailed);
  EXPECT_EQ(err.str(), "vendrimoor-describe: " + (dir / "cfgfiles/omega.cfg").string() +
                           ": line 6: surface h_head is not in head_default.skin\n");
  // A description of a model this game does not have is passed over with a warning.
  fs::remove_all(dir / "baseq3/models/players/omega");
  // With the model gone, its description is skipped with a warning and the check still succeeds.
  EXPECT_EQ(Run({"--check"}), DescribeOk);
  EXPECT_NE(err.str().find("warning: " + (dir / "cfgfiles/omega.cfg").string() + ": not checked"),
            std::string::npos);
}

// Usage mistakes give DescribeUsage, and an unreadable game directory gives DescribeUnreadable in
// both modes, with or without model names. --help writes to the error stream and still returns
// DescribeOk.
TEST_F(DescribeGameTest, commandLineErrorsAndUnreadableDirectoriesHaveTheirOwnExitStatus) {
  struct Case {
    Lines arguments;
    int status;
    std::string_view message;
  };
  const Case cases[] = {
      {{}, DescribeUsage, "the game directory is missing"},
      {{"--out"}, DescribeUsage, "--out needs a directory"},
      {{"--bogus", "game"}, DescribeUsage, "unknown option --bogus"},
      {{"--check", "--force", "game"}, DescribeUsage, "does not go with it"},
      {{"--help"}, DescribeOk, "usage: vendrimoor-describe"},
      {{(dir / "nowhere").string()}, DescribeUnreadable, "cannot read the directory"},
      {{"--check", (dir / "nowhere").string()}, DescribeUnreadable, "cannot read the directory"},
      {{(dir / "nowhere").string(), "alpha"}, DescribeUnreadable, "cannot read the directory"},
      {{"--check", (dir / "nowhere").string(), "alpha"}, DescribeUnreadable, "cannot read the directory"},
  };
  for (const auto& c : cases) {
    out.str("");
    err.str("");
    EXPECT_EQ(RunDescribeCommand(c.arguments, dir / "program", out, err), c.status) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// The real program, copied into a start directory of its own and started from elsewhere,
// as a user runs it; with a file size limit (in KiB) under bash's ulimit.
struct ProgramRun {
  // Stays -1, with both outputs empty, when the program does not finish normally within the wait.
  int status = -1;
  std::string out;
  std::string err;
};

// With a limit, bash sets ulimit -f and then execs the program with $0 as its name and $@ as its
// arguments, so the limit applies to the program itself; without a limit the program is started
// directly.
ProgramRun RunDescribeProgram(const fs::path& program, const QStringList& arguments,
                              const fs::path& workingDirectory, int fileSizeLimit = 0) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
  const QString name = QString::fromStdString(program.string());
  if (fileSizeLimit > 0) {
    process.start("bash", QStringList{"-c", QString("ulimit -f %1; exec \"$0\" \"$@\"").arg(fileSizeLimit),
                                      name} + arguments);
  } else {
    process.start(name, arguments);
  }
  // Waits up to thirty seconds; a timeout, or an end by signal, which QProcess reports as
  // CrashExit, gives the default run.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
    return {};
  }
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

// The copy lives in its own start directory and is run from another. The default output must be
// cfgfiles beside the program, and nothing may appear in the working directory.
TEST_F(DescribeGameTest, theProgramWritesBesideItselfWhereverItIsStarted) {
  Standard("alpha");
  const fs::path program = dir / "start" / "vendrimoor-describe";
  fs::create_directories(dir / "start");
  fs::create_directories(dir / "elsewhere");
  fs::copy_file(DESCRIBE_PROGRAM, program);
  const QString game = QString::fromStdString((dir / "baseq3").string());

  const auto run = RunDescribeProgram(program, {game}, dir / "elsewhere");

  EXPECT_EQ(run.status, DescribeOk) << run.err;
  EXPECT_EQ(Listing(dir / "start" / "cfgfiles"), "alpha.cfg");
  EXPECT_EQ(Listing(dir / "elsewhere"), "");
  const auto help = RunDescribeProgram(program, {"--help"}, dir / "elsewhere");
  EXPECT_NE(help.err.find("default: cfgfiles in the directory that\n              holds this program"),
            std::string::npos)
    << help.err;
}

// 400 surface lines make the description larger than the 8 KiB limit. The write must fail with
// "File too large", leave the old alpha.cfg as it was, and leave no other file behind in cfgfiles.
TEST_F(DescribeGameTest, theProgramUnderAFileSizeLimitReportsItAndLeavesNoTemporaryFile) {
  // A description larger than the limit: many surfaces.
  std::string upper;
  for (int i = 0; i < 400; ++i) {
    upper += "u_surface" + std::to_string(i) + ",models/players/alpha/body.tga\r\n";
  }
  Model("alpha", "upper", upper);
  PutFile(dir / "cfgfiles" / "alpha.cfg", "old\r\n");
  const fs::path program = dir / "start" / "vendrimoor-describe";
  fs::create_directories(dir / "start");
  fs::copy_file(DESCRIBE_PROGRAM, program);

  const auto run = RunDescribeProgram(
    program, {"--force", "--out", QString::fromStdString((dir / "cfgfiles").string()),
              QString::fromStdString((dir / "baseq3").string())},
    dir.path(), 8);

  EXPECT_EQ(run.status, DescribeSomeFailed);
  EXPECT_NE(run.err.find((dir / "cfgfiles" / "alpha.cfg").string() + ": File too large"),
            std::string::npos)
    << run.err;
  EXPECT_EQ(FileBytes(dir / "cfgfiles" / "alpha.cfg"), "old\r\n");
  EXPECT_EQ(Listing(dir / "cfgfiles"), "alpha.cfg");
}

} // namespace
} // namespace vendrimoor
