/*
 * Tests the shader helpers. ShaderLinesForModel picks a model's shader names from a script file,
 * and ShaderImageFromLine turns such a line into an image name. The state keeps a list of shader
 * files, filled by RecordShaderFile up to the 16-entry table.
 */
#include "app/StartUp.h"
#include "platform/FileError.h"
#include "skin/ShaderLookup.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

using test::PutFile;
using test::TempDir;

TEST(ShaderLookup, listsOnlyLinesThatStartWithTheModelsExactPrefix) {
  TempDir dir;
  const auto file = dir / "scripts" / "sarge.shader";
  // A line is kept only if it starts in the first column with exactly "models/players/sarge/",
  // case included. "sargeant" and the bare directory without a slash are left out. Kept lines come
  // back whole and in file order, duplicates included. The LF-only line is read like the others.
  PutFile(file, "models/players/sarge/rust\r\n"
                " models/players/sarge/indented\r\n"
                "\tmodels/players/sarge/tabbed\r\n"
                "Models/Players/Sarge/othercase\r\n"
                "models/players/sargeant/samestart\r\n"
                "models/players/sarge\r\n"
                "{\r\n"
                "models/players/sarge/\r\n"
                "models/players/sarge/rust   { // red\r\n"
                "models/players/sarge/deep/er\n"
                "models/players/sarge/rust\r\n");
  EXPECT_EQ(ShaderLinesForModel(file, "sarge"),
            (std::vector<std::string>{"models/players/sarge/rust", "models/players/sarge/",
                                      "models/players/sarge/rust   { // red",
                                      "models/players/sarge/deep/er", "models/players/sarge/rust"}));
}

TEST(ShaderLookup, theImageNameIsTheRestOfTheLineWithTga) {
  // The image is the text after the prefix plus ".tga", with nothing trimmed. Subdirectories and
  // trailing text stay, and an empty rest gives ".tga".
  EXPECT_EQ(ShaderImageFromLine("models/players/sarge/rust", "sarge"), "rust.tga");
  EXPECT_EQ(ShaderImageFromLine("models/players/sarge/", "sarge"), ".tga");
  EXPECT_EQ(ShaderImageFromLine("models/players/sarge/rust   { // red", "sarge"), "rust   { // red.tga");
  EXPECT_EQ(ShaderImageFromLine("models/players/sarge/deep/er", "sarge"), "deep/er.tga");
}

TEST(ShaderLookup, aMissingShaderFileIsAnErrorNamingIt) {
  TempDir dir;
  try {
    ShaderLinesForModel(dir / "scripts" / "none.shader", "sarge");
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "scripts" / "none.shader");
  }
}

TEST(ShaderLookup, recordsShaderFilesInOrderUpToSixteen) {
  WizardState state;
  StartUp(state, "/start");
  state.BaseDir = "/q3/baseq3";
  // The shader directory is BaseDir with "/scripts" appended.
  EXPECT_EQ(ShaderDirectory(state), "/q3/baseq3/scripts");
  // Duplicates and empty names are recorded like any other, and each call takes the next free
  // entry.
  EXPECT_TRUE(RecordShaderFile(state, "a.shader"));
  EXPECT_TRUE(RecordShaderFile(state, "a.shader"));
  EXPECT_TRUE(RecordShaderFile(state, ""));
  EXPECT_EQ(state.ShaderCount, 3);
  EXPECT_EQ(state.ShaderFiles[1], "a.shader");
  EXPECT_EQ(state.ShaderFiles[2], "");
  // An unused entry reads "##".
  EXPECT_EQ(state.ShaderFiles[3], "##");
  for (int i = 3; i < TableSize; ++i) {
    EXPECT_TRUE(RecordShaderFile(state, "f" + std::to_string(i)));
  }
  // All 16 entries are full, so the seventeenth is refused and the count stays 16.
  EXPECT_FALSE(RecordShaderFile(state, "seventeenth"));
  EXPECT_EQ(state.ShaderCount, 16);
  EXPECT_EQ(state.ShaderFiles[15], "f15");
}

} // namespace
} // namespace vendrimoor
