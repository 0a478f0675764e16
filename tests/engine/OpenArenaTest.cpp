// The view against the free OpenArena data of Debian's packages: what it finds below
// models/players must be what unzip gives when every archive is unpacked in the engine's
// order, a later archive replacing an earlier one's copy.

#include "engine/GameFiles.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::OpenArenaData;
using test::RegularFilesBelow;
using test::TempDir;

TEST(OpenArenaData, theViewFindsWhatUnzipInTheEnginesOrderGives) {
  ASSERT_TRUE(fs::is_directory(OpenArenaData)) << "openarena-data is not installed";
  TempDir unzipped;
  test::UnzipPlayerModels(OpenArenaData, unzipped.path());

  const GameFiles game({OpenArenaData, {}});
  EXPECT_TRUE(game.problems().empty());

  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(unzipped / "models/players")) {
    if (!entry.is_directory()) {
      continue;
    }
    for (const auto& file : fs::directory_iterator(entry.path())) {
      if (file.path().filename().string().ends_with("_default.skin")) {
        models.push_back(entry.path().filename().string());
        break;
      }
    }
  }
  std::sort(models.begin(), models.end());
  EXPECT_EQ(models.size(), 17u);
  EXPECT_EQ(game.playerModels(), models);

  const auto expected = RegularFilesBelow(unzipped.path());
  std::vector<std::string> found;
  for (const auto& file : game.filesBelow("models/players")) {
    found.push_back(file.Path);
    EXPECT_TRUE(file.Origin.InArchive()) << file.Path;
    ASSERT_EQ(game.read(file), FileBytes(unzipped / file.Path)) << file.Path;
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

} // namespace
} // namespace vendrimoor
