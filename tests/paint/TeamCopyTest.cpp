/*
 * Covers the team copies of a skin picture. EncodeTeamCopy writes an uncompressed TGA, 32-bit with
 * alpha or 24-bit without, bottom row first. TeamCopyPath places the copy beside the picture
 * inside the model directory with a _red or _blue suffix and a .tga extension, and throws
 * NameOutsideDirectory for names that leave it. WriteNewTeamCopy refuses to overwrite and returns
 * false, ReplaceTeamCopy overwrites, and LoadTeamSource reads the picture or throws FileError
 * naming its path.
 */
#include "paint/Recolour.h"
#include "paint/TeamCopy.h"
#include "platform/FileError.h"
#include "state/SafeName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A 2x2 picture: red and green on the top row, blue and a half-transparent grey below.
QImage Square(QImage::Format format) {
  // Four distinct pixels make row order and channel order both visible in the encoded bytes.
  QImage picture(2, 2, format);
  picture.setPixel(0, 0, qRgba(200, 40, 40, 255));
  picture.setPixel(1, 0, qRgba(40, 200, 40, 255));
  picture.setPixel(0, 1, qRgba(40, 40, 200, 255));
  picture.setPixel(1, 1, qRgba(90, 90, 90, 128));
  return picture;
}

// Expected 18-byte headers for Square's pictures with and without alpha; they differ only in their
// last two bytes.
const std::string Header32("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x08", 18);
const std::string Header24("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\x00", 18);

TEST(TeamCopy, IsA32BitTgaBottomRowFirstWhenThePictureHasAlpha) {
  // Four pixels at four bytes each follow the header.
  EXPECT_EQ(EncodeTeamCopy(Square(QImage::Format_ARGB32)),
            Header32 +
                std::string("\xC8\x28\x28\xFF" "\x5A\x5A\x5A\x80" // bottom row: B G R A
                            "\x28\x28\xC8\xFF" "\x28\xC8\x28\xFF", 16));
}

TEST(TeamCopy, IsA24BitTgaWhenThePictureHasNoAlpha) {
  // Three bytes a pixel; the grey's half alpha is gone, since RGB888 keeps none.
  EXPECT_EQ(EncodeTeamCopy(Square(QImage::Format_RGB888)),
            Header24 + std::string("\xC8\x28\x28" "\x5A\x5A\x5A"
                                   "\x28\x28\xC8" "\x28\xC8\x28", 12));
}

struct PathCase {
  const char* image;
  Team team;
  const char* copy; // relative to the model directory; nullptr when refused
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) {
  return out << '"' << c.image << '"';
}

class TeamCopyName : public testing::TestWithParam<PathCase> {};

TEST_P(TeamCopyName, LiesBesideThePictureInsideTheModelDirectory) {
  const PathCase& c = GetParam();
  const fs::path modelDir = "/game/models/players/sarge";
  // A null copy means the name must be refused with NameOutsideDirectory, never answered with a
  // path.
  if (c.copy == nullptr) {
    EXPECT_THROW(TeamCopyPath(modelDir, c.image, c.team), NameOutsideDirectory);
  } else {
    EXPECT_EQ(TeamCopyPath(modelDir, c.image, c.team), modelDir / c.copy);
  }
}

// The extension always becomes lower-case .tga whatever the source; subfolders stay; a name
// already ending in _red gets a second suffix; climbing out, an absolute path, a path ending at
// its parent and an empty name are refused.
INSTANTIATE_TEST_SUITE_P(Cases, TeamCopyName,
                         testing::Values(PathCase{"band.tga", Team::Red, "band_red.tga"},
                                         PathCase{"band.tga", Team::Blue, "band_blue.tga"},
                                         PathCase{"face.jpg", Team::Red, "face_red.tga"},
                                         PathCase{"band.TGA", Team::Red, "band_red.tga"},
                                         PathCase{"paint/band.tga", Team::Blue,
                                                  "paint/band_blue.tga"},
                                         PathCase{"band_red.tga", Team::Red,
                                                  "band_red_red.tga"},
                                         PathCase{"../band.tga", Team::Red, nullptr},
                                         PathCase{"paint/../../band.tga", Team::Red, nullptr},
                                         PathCase{"/etc/band.tga", Team::Red, nullptr},
                                         PathCase{"paint/..", Team::Red, nullptr},
                                         PathCase{"", Team::Red, nullptr}));

class TeamCopyFile : public testing::Test {
protected:
  TempDir dir;
  // Initialised from dir, so dir must stay declared first to be constructed first.
  fs::path modelDir = dir / "models/players/sarge";
  QImage picture = Square(QImage::Format_ARGB32);

  void SetUp() override { fs::create_directories(modelDir); }
};

TEST_F(TeamCopyFile, IsWrittenBesideThePictureWhereNothingIs) {
  // True when written; the bytes are exactly what EncodeTeamCopy gives.
  ASSERT_TRUE(WriteNewTeamCopy(modelDir, "band.tga", Team::Blue, picture));
  EXPECT_EQ(FileBytes(modelDir / "band_blue.tga"), EncodeTeamCopy(picture));
}

TEST_F(TeamCopyFile, AnExistingCopyIsKeptUntilThePainterSaysReplace) {
  PutFile(modelDir / "band_red.tga", "the painter's own");
  // False and untouched: WriteNewTeamCopy never writes over an existing copy.
  EXPECT_FALSE(WriteNewTeamCopy(modelDir, "band.tga", Team::Red, picture));
  EXPECT_EQ(FileBytes(modelDir / "band_red.tga"), "the painter's own");

  // Only ReplaceTeamCopy writes over it.
  ReplaceTeamCopy(modelDir, "band.tga", Team::Red, picture);
  EXPECT_EQ(FileBytes(modelDir / "band_red.tga"), EncodeTeamCopy(picture));
}

TEST_F(TeamCopyFile, ANameLeadingOutsideWritesNothing) {
  EXPECT_THROW(WriteNewTeamCopy(modelDir, "../band.tga", Team::Red, picture),
               NameOutsideDirectory);
  EXPECT_THROW(ReplaceTeamCopy(modelDir, "../band.tga", Team::Red, picture),
               NameOutsideDirectory);
  // Neither call leaves a file in the folder above.
  EXPECT_FALSE(fs::exists(modelDir.parent_path() / "band_red.tga"));
}

// The painter sees a TGA stored top row first upright, as their editor shows it; the copy
// is stored bottom row first, so it shows upright in the editor and the game alike.
TEST_F(TeamCopyFile, ASourceStoredTopRowFirstGivesAnUprightCopy) {
  const std::string topDown = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\2\0\x18\x20", 18) +
                              std::string("\x28\x28\xC8" "\x28\xC8\x28", 6); // red, then green
  PutFile(modelDir / "band.tga", topDown);
  // The loaded source must be upright whatever its stored row order; the recolour turns its red
  // pixel blue and leaves green.
  const QImage source = LoadTeamSource(modelDir, "band.tga");
  const auto recoloured = Recolour(source, {qRgb(255, 0, 0), 30, BlueTeamHue});
  ASSERT_TRUE(recoloured);
  ASSERT_TRUE(WriteNewTeamCopy(modelDir, "band.tga", Team::Blue, *recoloured));
  // Written bottom row first, so the pixels come in the reverse order of the source's stored rows.
  EXPECT_EQ(FileBytes(modelDir / "band_blue.tga"),
            std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\2\0\x18\x00", 18) +
                std::string("\x28\xC8\x28" "\xC8\x28\x28", 6)); // green, then blue
}

TEST_F(TeamCopyFile, ASourceThatCannotBeReadNamesTheFile) {
  PutFile(modelDir / "band.tga", "not a picture");
  try {
    // Bytes that are no picture must throw FileError, carrying the full path and a non-empty
    // reason.
    LoadTeamSource(modelDir, "band.tga");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), modelDir / "band.tga");
    EXPECT_FALSE(error.reason().empty());
  }
  // The name is refused before anything is read.
  EXPECT_THROW(LoadTeamSource(modelDir, "../../band.tga"), NameOutsideDirectory);
}

} // namespace
} // namespace vendrimoor
