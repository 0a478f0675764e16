// The default skins of OpenArena's 17 player models, straight from the game's archives.
// The game shows every one of them; only tony's leaves two surfaces without an image,
// which the real client reports too ("WARNING: no shader for surface u_vest in skin
// models/players/tony/upper_default.skin", and l_belt of lower_default.skin). Everything
// else the check finds is a warning: surfaces the skins name that the models do not have,
// and icons of 128 x 128.

#include "check/SkinCheck.h"

#include "support/GameData.h"

#include <gtest/gtest.h>

#include <iostream>

namespace vendrimoor::test {
namespace {

TEST(DefaultSkins, OnlyTheSurfacesTheClientLeavesWithoutImageAreErrors) {
  const GameFiles game(GameLocation{OpenArenaData, {}});
  const ArchiveOverlay files(game);
  const auto models = game.playerModels();
  EXPECT_EQ(models.size(), 17u);
  for (const auto& model : models) {
    const auto findings = CheckSkin(files, model, "default");
    std::vector<std::string> errors;
    for (const auto& finding : findings) {
      std::cout << model << ": " << FindingLine(finding) << "\n";
      if (finding.Level == Severity::Error) {
        const auto quoted = finding.Sentence.find("surface \"");
        errors.push_back(finding.File + " " +
                         (quoted == std::string::npos ? finding.Sentence : finding.Sentence.substr(quoted)).substr(0, 16));
      }
    }
    const std::vector<std::string> expected =
        model == "tony" ? std::vector<std::string>{
                              "models/players/tony/upper_default.skin surface \"u_vest\"",
                              "models/players/tony/lower_default.skin surface \"l_belt\""}
                        : std::vector<std::string>{};
    EXPECT_EQ(errors, expected) << model;
  }
}

} // namespace
} // namespace vendrimoor::test
