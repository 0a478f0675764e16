// PNG and JPEG pictures through the whole road, as the wizard's windows take them: listed
// and shown by the preview's decoder, worn in the 3D view (the engine layer), named by the
// .skin files the writer makes, judged by the check (which warns that the original 1.32
// release does not load them), packed by the real archiver, and drawn by the real client.

#include "ColourCount.h"
#include "app/StartUp.h"
#include "engine/GameSource.h"
#include "engine/PlayerFiles.h"
#include "engine/PlayerScene.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "pack/WizardCheck.h"
#include "paint/PaintFiles.h"
#include "platform/PictureDecoder.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "skin/SlotSequence.h"
#include "support/GameClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <cstdlib>
#include <iostream>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

// A picture of one colour, encoded as Qt's writer encodes it ("PNG", "JPEG").
std::string Encoded(QRgb colour, const char* format) {
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format, 95);
  return bytes.toStdString();
}

TEST(PngJpegRoad, ThePicturesGoThroughTheRoadAndTheGameDrawsThem) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  const char* dist = std::getenv("VENDRIMOOR_DIST_DIR");
  ASSERT_NE(dist, nullptr) << "VENDRIMOOR_DIST_DIR is not set";
  TempDir home;
  const fs::path gameHome = home / ".openarena";
  const fs::path base = gameHome / "baseoa";
  WizardState state;
  StartUp(state, dist);
  state.BaseDir = base.string();
  state.ArchiverDir = dist;
  state.ModelName = "beret";
  state.SkinName = "formats";
  state.ModelConfigPath = ModelConfigPathFor("beret");
  const fs::path model = ModelDirectory(state);
  PutFile(model / "magenta.png", Encoded(qRgb(255, 0, 255), "PNG"));
  PutFile(model / "green.JPEG", Encoded(qRgb(0, 255, 0), "JPEG"));
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(qRgba(255, 255, 0, 255));
  PutFile(model / "myicon.tga", EncodeTga32(icon));

  // The preview's decoder shows both.
  for (const char* name : {"magenta.png", "green.JPEG"}) {
    const Picture picture = LoadPicture(model / name);
    EXPECT_TRUE(picture.ok()) << name << ": " << picture.Error;
  }

  // Image selection: the PNG for the first slot, the JPEG for the others.
  const DescriptionLoad description = BeginSlotSequence(state);
  ASSERT_GE(description.Imagecount, 2);
  for (int slot = 0; slot < description.Imagecount; ++slot) {
    RecordSlotImage(state, slot == 0 ? "magenta.png" : "green.JPEG");
  }
  WriteSkin(state);
  CopyIcon(state, model, "myicon.tga");

  // The 3D view's scene wears both pictures.
  ::setenv("HOME", home.path().c_str(), 1);
  const GameSource game = OpenGameSource(base);
  std::vector<std::string> problems;
  const ShaderIndex scripts = LoadShaderScripts(game.List, game.Read, problems);
  PartSkins skins;
  for (PlayerPart part : {PlayerPart::Legs, PlayerPart::Torso, PlayerPart::Head}) {
    skins[static_cast<std::size_t>(part)] = LoadPartSkin(game.Read, "beret", part, "formats");
  }
  const PlayerScene scene = LoadPlayerScene(game.Read, scripts, "beret", skins);
  EXPECT_TRUE(scene.NotShown.empty()) << scene.NotShown;
  std::vector<std::string> worn;
  for (const SceneImage& image : scene.Images) {
    worn.push_back(image.GamePath);
  }
  EXPECT_NE(std::find(worn.begin(), worn.end(), "models/players/beret/magenta.png"), worn.end());
  EXPECT_NE(std::find(worn.begin(), worn.end(), "models/players/beret/green.JPEG"), worn.end());

  // The check: no error, a warning for each picture the original release cannot load.
  WizardChoices choices;
  choices.Icon = model / "myicon.tga";
  choices.Archive = true;
  const WizardCheckResult checked = CheckWizardSkin(state, choices);
  std::vector<std::string> older;
  for (const Finding& finding : checked.Findings) {
    EXPECT_EQ(finding.Level, Severity::Warning) << FindingLine(finding);
    if (finding.Sentence.find("1.32") != std::string::npos) {
      older.push_back(finding.File);
    }
  }
  std::sort(older.begin(), older.end());
  EXPECT_EQ(older, (std::vector<std::string>{"models/players/beret/green.JPEG",
                                             "models/players/beret/magenta.png"}));

  // Create: the archive, and only the archive holds the skin.
  WriteArchiveList(state, false, false);
  const ArchiverCommandLine command = ArchiverCommand(state, false);
  QStringList arguments;
  for (const std::string& argument : command.Arguments) {
    arguments << QString::fromStdString(argument);
  }
  QProcess archiver;
  archiver.setWorkingDirectory(QString::fromStdString(state.BaseDir));
  archiver.start(QString::fromStdString(command.Program.string()), arguments);
  ASSERT_TRUE(archiver.waitForFinished(60000));
  ASSERT_EQ(archiver.exitCode(), 0) << archiver.readAllStandardError().toStdString();
  fs::remove_all(base / "models");
  fs::remove(base / "zipfilelist");

  ClientView view;
  view.PlayerModel = "beret/formats";
  const ClientRun run = RunGameClient(gameHome, view);
  ASSERT_TRUE(run.Screenshot) << run.Output;
  const Colours seen = CountColours(ReadScreenshot(*run.Screenshot));
  std::cout << "client: magenta " << seen.Magenta << ", green " << seen.Green << "\n";
  EXPECT_GT(seen.Magenta + seen.Green, 500) << "the game draws the PNG and JPEG pictures";
  EXPECT_GT(seen.Green, 100);
}

} // namespace
} // namespace vendrimoor::test
