/*
 * Tests the wzzip archiver. RunWzzip is called in-process on a list file written into a temporary
 * working directory, and the archive is read back with ZipContents, ZipNames and Listing. These
 * check the entries, their compression and any files left over. WildcardMatch and ArchiveSource
 * are tested on their own, the latter through libzip to see when the new file is synced. The last
 * tests start the built program with QProcess, sometimes under a bash ulimit, to check the usage
 * line, argument handling that no shell parses, and a file size limit.
 */
#include "Wzzip.h"
#include "ZipContents.h"
#include "ZipSources.h"
#include "platform/FileError.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <sstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FileBytes;
using test::Listing;
using test::PutFile;
using test::TempDir;
using test::ZipContents;
using test::ZipEntry;
using test::ZipNames;

// The zip format's method code for deflate, which every expected entry carries.
constexpr int Deflated = 8;

class WzzipTest : public testing::Test {
protected:
  // Writes the list file and runs the archiver in the temporary directory.
  int Run(const std::string& option, const std::string& archive, const std::string& list) {
    // The list is always named zipfilelist in the working directory, so a "*" line matches the
    // list file itself.
    PutFile(dir / "zipfilelist", list);
    std::ostringstream out;
    std::ostringstream errors;
    // Standard output is dropped; only standard error is kept in err, for the tests' messages.
    const int status = RunWzzip({option, archive, "@zipfilelist"}, dir.path(), out, errors);
    err = errors.str();
    return status;
  }

  TempDir dir;
  std::string err;
};

TEST_F(WzzipTest, storesEachListedFileDeflatedUnderItsPathWithSlashes) {
  PutFile(dir / "models/players/sarge/body red.tga", "body");
  PutFile(dir / "scripts/rust.bot", "bot");
  PutFile(dir / "models/players/sarge/upper_rust.skin", "skin");

  // Backslashes become slashes. The fourth line, with "." and a doubled separator, names the same
  // file as the second, so that file is stored once. Entries keep the order of the list.
  EXPECT_EQ(Run("-rP", "skin-sarge-rust.pk3",
                "scripts\\rust.bot\r\n"
                "models\\players\\sarge\\body red.tga\r\n"
                "models/players/sarge/upper_rust.skin\r\n"
                ".\\models\\\\players\\sarge\\body red.tga\r\n"),
            WzzipDone)
    << err;

  const std::vector<ZipEntry> expected = {
    {"scripts/rust.bot", "bot", Deflated},
    {"models/players/sarge/body red.tga", "body", Deflated},
    {"models/players/sarge/upper_rust.skin", "skin", Deflated},
  };
  EXPECT_EQ(ZipContents(dir / "skin-sarge-rust.pk3"), expected);
  EXPECT_EQ(err, "");
}

TEST_F(WzzipTest, wildcardInTheLastComponentMatchesTheSkinsOwnFilesOnly) {
  // Names that differ only in case are other skins' files on this file system.
  PutFile(dir / "m/icon_Red.tga", "icon");
  PutFile(dir / "m/icon_Red.jpg", "jpg");
  PutFile(dir / "m/icon_red.tga", "another skin");
  PutFile(dir / "m/icon_RED.tga", "yet another skin");
  PutFile(dir / "m/icon_Redder.tga", "a longer name");
  // A directory whose name fits the pattern is skipped, not stored.
  PutFile(dir / "m/icon_Red.d/file", "in a directory");
  PutFile(dir / "m/a1.txt", "a1");
  PutFile(dir / "m/a22.txt", "a22");
  PutFile(dir / "m*/x.txt", "a wildcard before the last component is a name");

  EXPECT_EQ(Run("-rP", "out.pk3", "m\\icon_Red.*\r\nm\\a?.txt\r\nm*\\x.txt\r\n"), WzzipDone) << err;

  // icon_Red.* takes only exact-case names with a dot after icon_Red, in name order (jpg before
  // tga). a?.txt takes a1 but not a22, and the star in m* is a literal directory name.
  EXPECT_EQ(ZipNames(dir / "out.pk3"),
            (std::vector<std::string>{"m/icon_Red.jpg", "m/icon_Red.tga", "m/a1.txt", "m*/x.txt"}));
}

TEST(WildcardMatch, matchesStarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
    bool matchesIgnoringCase;
  };
  const Case cases[] = {
    {"icon_rust.*", "icon_rust.tga", true, true}, {"icon_rust.*", "ICON_RUST.TGA", false, true},
    {"icon_Red.*", "icon_red.tga", false, true},  {"icon_rust.*", "icon_rust.", true, true},
    {"icon_rust.*", "icon_rust", false, false},   {"*.tga", "a.b.tga", true, true},
    {"*a*b", "xaxxb", true, true},                {"*a*b", "xaxxbx", false, false},
    {"?.c", "a.c", true, true},                   {"?.c", "ab.c", false, false},
    {"a**", "a", true, true},                     {"*.TGA", "x.tga", false, true},
    // A "*" in the name is a character like any other, also where the pattern has its "*".
    {"*", "*x", true, true},                      {"a*", "a*x", true, true},
  };
  for (const auto& c : cases) {
    // A third argument of true makes case matter: the matches column is checked with it, and
    // matchesIgnoringCase without it.
    EXPECT_EQ(WildcardMatch(c.pattern, c.name, true), c.matches) << c.pattern << " / " << c.name;
    EXPECT_EQ(WildcardMatch(c.pattern, c.name, false), c.matchesIgnoringCase)
      << c.pattern << " / " << c.name;
  }
}

TEST_F(WzzipTest, makingAnewHoldsExactlyTheListedFilesAndAddingKeepsTheOthers) {
  PutFile(dir / "keep.txt", "keep");
  PutFile(dir / "m/a.tga", "old");
  // -rP makes the archive anew; -arP, next, adds to it and replaces entries of the same name.
  ASSERT_EQ(Run("-rP", "pack.pk3", "keep.txt\r\nm\\a.tga\r\n"), WzzipDone) << err;

  PutFile(dir / "m/a.tga", "new");
  PutFile(dir / "m/b.tga", "b");
  EXPECT_EQ(Run("-arP", "pack.pk3", "m\\a.tga\r\nm/b.tga\r\n"), WzzipDone) << err;
  EXPECT_EQ(ZipContents(dir / "pack.pk3"), (std::vector<ZipEntry>{{"keep.txt", "keep", Deflated},
                                                                 {"m/a.tga", "new", Deflated},
                                                                 {"m/b.tga", "b", Deflated}}));

  // A second "Create": files of the first one that are no longer listed are gone.
  PutFile(dir / "m/b.tga", "b2");
  EXPECT_EQ(Run("-rP", "pack.pk3", "m/b.tga\r\n"), WzzipDone) << err;
  EXPECT_EQ(ZipContents(dir / "pack.pk3"), (std::vector<ZipEntry>{{"m/b.tga", "b2", Deflated}}));
  // The listing also shows that no temporary file is left beside the archive.
  EXPECT_EQ(Listing(dir.path()), "keep.txt m pack.pk3 zipfilelist");

  // Nothing that can be stored: no empty archive takes the place of the old one.
  EXPECT_EQ(Run("-rP", "pack.pk3", "gone.txt\r\n"), WzzipFilesMissing);
  EXPECT_NE(err.find("wzzip: pack.pk3: no file to store, the archive is left as it was"),
            std::string::npos) << err;
  EXPECT_EQ(ZipContents(dir / "pack.pk3"), (std::vector<ZipEntry>{{"m/b.tga", "b2", Deflated}}));
}

TEST_F(WzzipTest, aReplacedArchiveKeepsItsPermissionsAndItsLink) {
  PutFile(dir / "a.txt", "a");
  fs::create_directory(dir / "store");
  ASSERT_EQ(Run("-rP", "store/pack.pk3", "a.txt\r\n"), WzzipDone) << err;
  fs::permissions(dir / "store/pack.pk3", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("store/pack.pk3", dir / "link.pk3");

  // Both modes reach the archive through link.pk3. The last pass, -rP, drops everything but b.txt,
  // whose content is then "-rP".
  for (const std::string option : {"-arP", "-rP"}) {
    PutFile(dir / "b.txt", option);
    EXPECT_EQ(Run(option, "link.pk3", "b.txt\r\n"), WzzipDone) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.pk3"));
    EXPECT_EQ(fs::status(dir / "store/pack.pk3").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Listing(dir / "store"), "pack.pk3");
  }
  EXPECT_EQ(ZipContents(dir / "store/pack.pk3"), (std::vector<ZipEntry>{{"b.txt", "-rP", Deflated}}));
}

TEST_F(WzzipTest, refusedLinesAreReportedAndTheRestIsStored) {
  TempDir outside;
  PutFile(outside / "secret.txt", "secret");
  PutFile(outside / "models/players/m/skin.tga", "elsewhere");
  PutFile(dir / "there.txt", "there");
  PutFile(dir / "a.txt", "a");
  PutFile(dir / "inside/real.txt", "real");
  fs::create_directories(dir / "adir");
  fs::create_directories(dir / "models/players");
  // leak.txt and models/players/m lead out of the working directory through links; fine.txt is a
  // relative link that stays inside.
  fs::create_symlink(outside / "secret.txt", dir / "leak.txt");
  fs::create_symlink(outside / "models/players/m", dir / "models/players/m");
  fs::create_symlink("inside/real.txt", dir / "fine.txt");

  // The s suffix makes the last literal a std::string, so the NUL after a.txt stays in the list
  // instead of ending the literal.
  EXPECT_EQ(Run("-rP", "out.pk3",
                std::string("gone.txt\r\nthere.txt\r\nm\\icon_none.*\r\nadir\r\n..\\outside.txt\r\n"
                            "/etc/passwd\r\nleak.txt\r\nmodels\\players\\m\\skin.tga\r\n"
                            "models\\players\\m\\*\r\nfine.txt\r\n") +
                  "a.txt\0-no-such-file.tga\r\ntab\tname.txt\r\n"s),
            WzzipFilesMissing);

  // Of all the lines, only there.txt and fine.txt are stored, fine.txt with its target's bytes.
  EXPECT_EQ(ZipContents(dir / "out.pk3"), (std::vector<ZipEntry>{{"there.txt", "there", Deflated},
                                                                {"fine.txt", "real", Deflated}}));
  // The wildcard's match is reported under its path with slashes, and control characters appear
  // escaped as \x00 and \x09.
  for (const char* reported :
       {"gone.txt: no such file", "m\\icon_none.*: no files match", "adir: is a directory",
        "..\\outside.txt: not a path below", "/etc/passwd: not a path below",
        "leak.txt: leads outside the working directory",
        "models\\players\\m\\skin.tga: leads outside the working directory",
        "models/players/m/skin.tga: leads outside the working directory",
        "a.txt\\x00-no-such-file.tga: a control character in the name",
        "tab\\x09name.txt: a control character in the name"}) {
    EXPECT_NE(err.find(reported), std::string::npos) << reported << " in\n" << err;
  }
  // The NUL from the list must not reach standard error raw.
  EXPECT_EQ(err.find('\0'), std::string::npos);
}

TEST_F(WzzipTest, theArchiveIsNeverStoredInItself) {
  PutFile(dir / "a.txt", "a");
  // "*" matches a.txt, zipfilelist and, from the second run on, pack.pk3 itself, which is left
  // out.
  for (const std::string option : {"-rP", "-rP", "-arP"}) {
    EXPECT_EQ(Run(option, "pack.pk3", "*\r\n"), WzzipDone) << err;
    EXPECT_EQ(ZipNames(dir / "pack.pk3"), (std::vector<std::string>{"a.txt", "zipfilelist"}));
  }
  // Naming the archive explicitly counts as a missing file, while a.txt is stored again.
  EXPECT_EQ(Run("-arP", "pack.pk3", "pack.pk3\r\na.txt\r\n"), WzzipFilesMissing);
  EXPECT_NE(err.find("pack.pk3: is the archive itself"), std::string::npos) << err;
  EXPECT_EQ(ZipNames(dir / "pack.pk3"), (std::vector<std::string>{"a.txt", "zipfilelist"}));
}

TEST_F(WzzipTest, aReadOnlyArchiveOrADirectoryIsRefusedAndLeftAsItWas) {
  PutFile(dir / "a.txt", "a");
  ASSERT_EQ(Run("-rP", "pack.pk3", "a.txt\r\n"), WzzipDone) << err;
  const std::string before = FileBytes(dir / "pack.pk3");
  // Read-only for everyone; the directory dir.pk3 is the other target that cannot be written.
  fs::permissions(dir / "pack.pk3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(dir / "dir.pk3");
  PutFile(dir / "b.txt", "b");

  for (const std::string option : {"-arP", "-rP"}) {
    EXPECT_EQ(Run(option, "pack.pk3", "b.txt\r\n"), WzzipFailed) << option;
    // The read-only archive gets its own message, while the directory gives the system's text for
    // EISDIR.
    EXPECT_EQ(err, "wzzip: pack.pk3: the file is read-only\n");
    EXPECT_EQ(Run(option, "dir.pk3", "b.txt\r\n"), WzzipFailed) << option;
    EXPECT_EQ(err, "wzzip: dir.pk3: Is a directory\n");
  }
  EXPECT_EQ(FileBytes(dir / "pack.pk3"), before);
  EXPECT_EQ(Listing(dir.path()), "a.txt b.txt dir.pk3 pack.pk3 zipfilelist");
}

// Bytes that do not shrink when deflated.
std::string Noise(std::size_t size) {
  std::string noise(size, '\0');
  // A fixed seed keeps the bytes, and so the sizes in the tests that use them, the same on every
  // run.
  unsigned state = 12345;
  for (char& c : noise) {
    // A linear congruential step. The top byte is taken because the low bits of such a generator
    // repeat with short periods.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return noise;
}

TEST_F(WzzipTest, aFullDiskIsReportedAndLeavesTheArchiveWhole) {
  const fs::path game = dir / "game";
  fs::create_directory(game);
  // The body runs through test::InChild and hands its result back as a string. MountSmallDisk
  // returns a non-empty reason when it cannot mount, which becomes a skip.
  const std::string report = test::InChild([&]() -> std::string {
    const std::string refused = test::MountSmallDisk(game, 256 * 1024);
    if (!refused.empty()) {
      return "skip: " + refused;
    }
    PutFile(game / "a.txt", "a");
    PutFile(game / "first", "a.txt\r\n");
    // 100 KiB of noise does not shrink, so its entry cannot fit in the room of about 8 KiB left
    // free below.
    PutFile(game / "big.tga", Noise(100 * 1024));
    PutFile(game / "list", "big.tga\r\n");
    std::ostringstream out;
    std::ostringstream errors;
    RunWzzip({"-rP", "pack.pk3", "@first"}, game, out, errors);
    // The first archive holds only a.txt; these bytes must survive the failed add.
    const std::string before = FileBytes(game / "pack.pk3");
    test::FillDisk(game);
    // Room for the new file's start, not for the new entry.
    fs::resize_file(game / "filler", fs::file_size(game / "filler") - 8192);

    const int status = RunWzzip({"-arP", "pack.pk3", "@list"}, game, out, errors);
    // One string joins the status, standard error, whether the archive changed and the listing, so
    // a single comparison checks them all and shows any difference.
    return std::to_string(status) + " | " + errors.str() + " | " +
           (FileBytes(game / "pack.pk3") == before ? "unchanged" : "changed") + " | " + Listing(game);
  });
  if (report.starts_with("skip: ")) {
    GTEST_SKIP() << "no small disk can be mounted here (" << report.substr(6)
                 << "); the full-disk case needs root or user namespaces";
  }
  // The listing shows no temporary file beside pack.pk3.
  EXPECT_EQ(report, "3 | wzzip: pack.pk3: No space left on device\n | unchanged | "
                    "a.txt big.tga filler first list pack.pk3");
}

TEST_F(WzzipTest, anArchiveThatIsNotAZipIsReportedAndLeftAsItWas) {
  PutFile(dir / "a.txt", "a");
  PutFile(dir / "broken.pk3", "this is not a zip archive");

  // Adding to a file that is not a zip fails instead of overwriting it.
  EXPECT_EQ(Run("-arP", "broken.pk3", "a.txt\r\n"), WzzipFailed);

  EXPECT_EQ(FileBytes(dir / "broken.pk3"), "this is not a zip archive");
  EXPECT_NE(err.find("broken.pk3: not a zip archive"), std::string::npos) << err;
}

TEST_F(WzzipTest, aMissingListChangesNothing) {
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(RunWzzip({"-rP", "new.pk3", "@nolist"}, dir.path(), out, errors), WzzipFailed);
  EXPECT_FALSE(fs::exists(dir / "new.pk3"));
  EXPECT_NE(errors.str().find("nolist"), std::string::npos) << errors.str();
}

// Adds an entry named name (holding its name) to the archive at target, through an
// ArchiveSource that syncs with sync. "" when it went through, else the reason.
std::string AddThrough(const fs::path& target, const std::string& name, ArchiveSource::Sync sync) {
  ArchiveSource file(target, std::move(sync));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = file.Make(&error);
  // ZIP_CREATE lets the same call either start a new archive or open the existing one at target.
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_CREATE, &error);
  if (archive == nullptr) {
    // No archive took over the source here, so it is freed; when Make failed it is null.
    zip_source_free(source);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return reason;
  }
  zip_error_fini(&error);
  zip_source_t* member = zip_source_buffer(archive, name.data(), name.size(), 0);
  // ZIP_FL_OVERWRITE replaces an entry of the same name. The buffer points into name, which
  // outlives the archive.
  if (member == nullptr || zip_file_add(archive, name.c_str(), member, ZIP_FL_OVERWRITE) < 0) {
    // The failed add leaves member with the caller, and zip_discard closes the archive without
    // writing.
    zip_source_free(member);
    zip_discard(archive);
    return "cannot add " + name;
  }
  if (zip_close(archive) != 0) {
    // The source's own failure, such as a failed sync, is reported before libzip's general
    // message.
    const std::string reason = file.Failure().empty() ? zip_strerror(archive) : file.Failure();
    // zip_close failed, so the archive is still open and must be discarded.
    zip_discard(archive);
    return reason;
  }
  return "";
}

// The new archive's data is synced whole (the copied front of an existing archive and
// what stdio still held) while the old archive is still in place; a failed sync keeps the
// old archive and leaves no new file behind.
TEST(ArchiveSource, syncsTheWholeNewFileBeforeItTakesTheArchivesPlace) {
  // Four runs: a new or an existing archive, each with a sync that succeeds or fails with EIO.
  for (const bool existing : {false, true}) {
    for (const int syncResult : {0, EIO}) {
      SCOPED_TRACE((existing ? "adding to an archive, " : "a new archive, ") +
                   (syncResult == 0 ? "synced"s : "the sync fails"s));
      TempDir dir;
      const fs::path target = dir / "pack.pk3";
      if (existing) {
        ASSERT_EQ(AddThrough(target, "a.txt", SyncToDisk), "");
      }
      const std::string before = existing ? FileBytes(target) : "";
      int syncs = 0;
      std::int64_t syncedSize = -1;
      bool oldInPlace = false;
      const std::string failure = AddThrough(target, "b.txt", [&](std::FILE* file) {
        ++syncs;
        struct stat written {};
        // This is the size of the file being synced at that moment. If it equals the final
        // archive's size, nothing was left unwritten at the sync.
        syncedSize = fstat(fileno(file), &written) == 0 ? written.st_size : -1;
        // An existing archive must still hold its old bytes, and for a new one no file may exist
        // yet at target.
        oldInPlace = existing ? FileBytes(target) == before : !fs::exists(target);
        return syncResult;
      });
      EXPECT_EQ(syncs, 1);
      EXPECT_TRUE(oldInPlace) << "the new file replaced the archive before it was synced";
      if (syncResult == 0) {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(syncedSize, static_cast<std::int64_t>(fs::file_size(target)));
        const std::vector<std::string> names =
          existing ? std::vector<std::string>{"a.txt", "b.txt"} : std::vector<std::string>{"b.txt"};
        EXPECT_EQ(ZipNames(target), names);
      } else {
        EXPECT_EQ(failure, SystemReason(EIO));
        EXPECT_EQ(existing ? FileBytes(target) : "", before);
      }
      // A failed sync on a new archive leaves the directory empty; otherwise only pack.pk3
      // remains, with no temporary file.
      EXPECT_EQ(Listing(dir.path()), existing || syncResult == 0 ? "pack.pk3" : "");
    }
  }
}

// The real program, started as the wizard starts it: in the game directory, from an
// argument list.
struct ProgramRun {
  // -1 stays when the run timed out or did not exit normally.
  int status = -1;
  std::string err;
};

// With a file size limit (in KiB, as ulimit -f takes it) the program runs under bash's ulimit.
ProgramRun RunProgram(const QStringList& arguments, const fs::path& workingDirectory,
                      int fileSizeLimit = 0) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
  if (fileSizeLimit > 0) {
    // bash sets the limit and execs the program, which it gets as $0 with the arguments as $@, so
    // the shell parses no argument.
    process.start("bash", QStringList{"-c", QString("ulimit -f %1; exec \"$0\" \"$@\"").arg(fileSizeLimit),
                                      WZZIP_PROGRAM} + arguments);
  } else {
    process.start(WZZIP_PROGRAM, arguments);
  }
  // Waits at most 30 seconds; a hang or a crash returns the default ProgramRun.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
    return {};
  }
  return {process.exitCode(), process.readAllStandardError().toStdString()};
}

TEST(WzzipProgram, printsTheUsageLineForWrongArguments) {
  TempDir dir;
  // Each list is wrong in one way: too few arguments, an unknown option, a list without @, an
  // empty list name, an empty archive name, or one argument too many.
  const QStringList wrong[] = {
    {},
    {"-rP", "out.pk3"},
    {"-x", "out.pk3", "@list"},
    {"-rP", "out.pk3", "list"},
    {"-rP", "out.pk3", "@"},
    {"-rP", "", "@list"},
    {"-rP", "out.pk3", "@list", "extra"},
  };
  for (const auto& arguments : wrong) {
    const auto run = RunProgram(arguments, dir.path());
    EXPECT_EQ(run.status, WzzipBadUsage) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.err, std::string(WzzipUsage) + "\n");
  }
}

TEST(WzzipProgram, packsRelativeToItsWorkingDirectoryAndReportsMissingFiles) {
  TempDir dir;
  // The directory name holds shell syntax; a file x would mean a shell ran the command
  // substitution.
  const fs::path base = dir / "game dir; $(touch x)";
  PutFile(base / "models/players/sarge/it's red.tga", "red");
  PutFile(base / "zip list", "models\\players\\sarge\\it's red.tga\r\nnot here.tga\r\n");

  const auto run = RunProgram({"-rP", "my skin & co.pk3", "@zip list"}, base);

  EXPECT_EQ(run.status, WzzipFilesMissing);
  EXPECT_NE(run.err.find("not here.tga: no such file"), std::string::npos) << run.err;
  EXPECT_EQ(ZipNames(base / "my skin & co.pk3"),
            std::vector<std::string>{"models/players/sarge/it's red.tga"});
  EXPECT_FALSE(fs::exists(base / "x"));
}

TEST(WzzipProgram, aFileSizeLimitIsReportedAndLeavesNoTemporaryFile) {
  TempDir dir;
  PutFile(dir / "a.txt", "a");
  PutFile(dir / "first", "a.txt\r\n");
  ASSERT_EQ(RunProgram({"-rP", "pack.pk3", "@first"}, dir.path()).status, WzzipDone);
  const std::string before = FileBytes(dir / "pack.pk3");
  PutFile(dir / "big.tga", Noise(64 * 1024));
  PutFile(dir / "list", "big.tga\r\n");

  for (const char* option : {"-arP", "-rP"}) {
    // ulimit -f 16 allows 16 KiB, far below the 64 KiB of noise, which cannot be compressed.
    const auto run = RunProgram({option, "pack.pk3", "@list"}, dir.path(), 16);
    EXPECT_EQ(run.status, WzzipFailed) << option;
    EXPECT_EQ(run.err, "wzzip: pack.pk3: File too large\n");
    EXPECT_EQ(FileBytes(dir / "pack.pk3"), before);
    // No temporary file remains after either mode.
    EXPECT_EQ(Listing(dir.path()), "a.txt big.tga first list pack.pk3");
  }
}

} // namespace
} // namespace vendrimoor
