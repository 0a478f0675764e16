// The view against the real client: OpenArena models with each of their images painted a
// different solid colour, drawn by the view and by the game client from the same side in
// the same pose. Each colour must cover nearly the same share of the model's pixels.

#include "engine/GameLocation.h"
#include "render/Camera.h"
#include "engine/GameSource.h"
#include "render/OffscreenContext.h"
#include "render/PlayerRenderer.h"
#include "platform/PictureDecoder.h"
#include "support/GameClient.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <iomanip>
#include <iostream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace test;

constexpr int Width = 640, Height = 480;
// The client's third-person camera: cg_thirdPersonRange units in front of the player
// (cg_thirdPersonAngle 180), 8 units above the eyes (26 above the origin), looking back
// at a point 512 units in front of the eyes.
constexpr float Range = 80, EyeHeight = 26, Above = 8, Focus = 512;

struct Paint {
  std::string Image; // game path of the model's image
  QColor Colour;
};

// One model with a colour for each of its images, in hues far from the browns and greys
// of the map behind the player.
struct PaintedModel {
  std::string Model;
  std::vector<Paint> Paints;
};

// Test names and messages name the model.
void PrintTo(const PaintedModel& painted, std::ostream* out) { *out << painted.Model; }

// The paint a pixel shows, however it is lit: the one of nearly the same hue, for a pixel
// clearly coloured; -1 for any other.
int PaintOf(QRgb pixel, const std::vector<Paint>& paints) {
  const QColor c(pixel);
  if (c.hsvSaturation() < 120 || c.value() < 16) {
    return -1;
  }
  for (std::size_t i = 0; i < paints.size(); ++i) {
    const int difference = std::abs(c.hsvHue() - paints[i].Colour.hsvHue());
    if (std::min(difference, 360 - difference) <= 25) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Each paint's share of the painted pixels, and their number.
std::vector<double> Shares(const QImage& picture, const std::vector<Paint>& paints,
                           int& painted) {
  std::vector<int> counts(paints.size(), 0);
  painted = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const int paint = PaintOf(picture.pixel(x, y), paints);
      if (paint >= 0) {
        ++counts[static_cast<std::size_t>(paint)];
        ++painted;
      }
    }
  }
  std::vector<double> shares;
  for (int count : counts) {
    shares.push_back(painted > 0 ? 100.0 * count / painted : 0);
  }
  return shares;
}

// The view's pictures from the client's camera, one for each pair of frames of the
// torso's and the legs' standing sequences (TORSO_STAND, LEGS_IDLE), whose phase in the
// client is not known.
std::vector<QImage> DrawWithTheView(const fs::path& home, const std::string& model) {
  // The same game directories as the client: its install and the test's home.
  const GameSource game =
      OpenGameSource(GameLocation{"/usr/lib/openarena/baseoa", home / "baseoa"});
  std::vector<std::string> problems;
  const ShaderIndex scripts = LoadShaderScripts(game.List, game.Read, problems);
  PartSkins skins;
  for (PlayerPart part : {PlayerPart::Legs, PlayerPart::Torso, PlayerPart::Head}) {
    skins[static_cast<std::size_t>(part)] = LoadPartSkin(game.Read, model, part, "default");
  }
  const PlayerScene scene = LoadPlayerScene(game.Read, scripts, model, skins);
  const PlayerModels& models = scene.Files.Models;
  const auto& sequences = scene.Files.Animations->Animations;
  const Vec3 eye{Range, 0, EyeHeight + Above};
  const Vec3 focus{Focus, 0, EyeHeight};
  // The camera faces the player and tilts as it would to look at the focus point.
  const float tilt = std::atan2(eye.z - focus.z, focus.x - eye.x);
  const Vec3 target = eye + Vec3{-std::cos(tilt), 0, -std::sin(tilt)};
  const QSize size(Width, Height);
  const ViewSetup view = LookAtView(eye, target, 90, size);
  OffscreenContext context;
  EXPECT_TRUE(context.ok()) << context.error();
  PlayerRenderer renderer(context.resolver());
  renderer.setScene(&scene);
  std::vector<QImage> pictures;
  const Animation& legs = sequences[LEGS_IDLE];
  const Animation& torso = sequences[TORSO_STAND];
  for (int t = 0; t < std::max(1, torso.FrameCount); ++t) {
    for (int l = 0; l < std::max(1, legs.FrameCount); ++l) {
      const PlayerPose pose = PosePlayer(models, PoseAt(legs, double(l) * legs.FrameLerp),
                                         PoseAt(torso, double(t) * torso.FrameLerp));
      pictures.push_back(
          renderer.renderImage(pose, view, size).convertToFormat(QImage::Format_ARGB32));
    }
  }
  return pictures;
}

// The share of the pixels painted in either picture that show the same paint in both.
double Agreement(const QImage& a, const QImage& b, const std::vector<Paint>& paints) {
  int either = 0, same = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const int pa = PaintOf(a.pixel(x, y), paints);
      const int pb = PaintOf(b.pixel(x, y), paints);
      if (pa >= 0 || pb >= 0) {
        ++either;
        same += pa == pb ? 1 : 0;
      }
    }
  }
  return either > 0 ? double(same) / either : 0;
}

class ClientPicture : public testing::TestWithParam<PaintedModel> {};

TEST_P(ClientPicture, EachPaintCoversTheSameShareOfTheModelAsInTheGame) {
  ASSERT_TRUE(GameClientInstalled()) << "ioquake3, the OpenArena data and xvfb-run are needed";
  const std::string& model = GetParam().Model;
  const std::vector<Paint>& paints = GetParam().Paints;
  TempDir home;
  for (const Paint& paint : paints) {
    PutFile(home / "baseoa" / paint.Image, SolidTga(8, paint.Colour.rgba()));
  }
  ClientView view;
  view.PlayerModel = model + "/default";
  view.Width = Width;
  view.Height = Height;
  view.ThirdPersonRange = static_cast<int>(Range);
  view.Commands =
      // Cheat settings count once the map runs with cheats.
      "set cg_thirdPersonRange " + std::to_string(view.ThirdPersonRange) + "\n"
      "set cg_shadows 0\n"
      // The machine gun: the torso stands as TORSO_STAND.
      "weapon 2\n"
      "wait 60\n"
      // Floating, so the teleport's push fades within a few units and nothing blocks the
      // camera; half a turn first, so legs and torso swing round all the way to face the
      // view.
      "noclip\n"
      "setviewpos -656 900 24 270\n"
      "wait 30\n"
      "setviewpos -656 900 24 90\n"
      // Long enough for the teleport's effects to pass on a busy machine.
      "wait 250\n"
      "viewpos\n";
  // The view's pictures at each standing frame; compared with the client's below.
  const std::vector<QImage> pictures = DrawWithTheView(home.path(), model);

  // On a busy machine the client now and then shows the player mid-turn, partly drawn or
  // not yet there; such a picture matches no frame of the model, and the client is run
  // again, waiting longer after the map has loaded.
  QImage clientPicture;
  std::size_t best = 0;
  double agreement = -1;
  for (int attempt = 1; attempt <= 3 && agreement < 0.85; ++attempt) {
    view.WaitFrames = 100 * attempt;
    fs::remove_all(home / "baseoa" / "screenshots");
    const ClientRun run = RunGameClient(home.path(), view, std::chrono::seconds(60));
    ASSERT_TRUE(run.Screenshot) << run.Output;
    // The camera stands at its full height over the player (24 + 1 + 34): nothing blocked
    // it.
    EXPECT_NE(run.Output.find(" 59) : -90"), std::string::npos) << run.Output;
    const Picture client = LoadPicture(*run.Screenshot);
    ASSERT_TRUE(client.ok()) << client.Error;
    clientPicture = client.Image.convertToFormat(QImage::Format_ARGB32);
    agreement = -1;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const double a = Agreement(pictures[i], clientPicture, paints);
      if (a > agreement) {
        agreement = a;
        best = i;
      }
    }
    if (agreement < 0.85) {
      std::cout << model << ": the client's picture " << attempt << " matches the view's only "
                << agreement << "\n";
    }
  }
  int clientPainted = 0;
  const auto clientShares = Shares(clientPicture, paints, clientPainted);
  ASSERT_GT(clientPainted, 2000) << "the client shows the painted model";

  int viewPainted = 0;
  const auto viewShares = Shares(pictures[best], paints, viewPainted);
  const fs::path saved = fs::temp_directory_path() / ("vendrimoor-client-" + model);
  clientPicture.save(QString::fromStdString(saved.string() + "-client.png"));
  pictures[best].save(QString::fromStdString(saved.string() + "-view.png"));

  std::cout << model << ": pixels painted alike " << std::fixed << std::setprecision(2)
            << agreement << "; painted pixels: client " << clientPainted << ", view "
            << viewPainted << "\n"
            << "image                                client   view\n";
  for (std::size_t i = 0; i < paints.size(); ++i) {
    std::cout << std::left << std::setw(36) << paints[i].Image << std::right
              << std::setprecision(1) << std::setw(6) << clientShares[i] << "% " << std::setw(5)
              << viewShares[i] << "%\n";
  }
  for (std::size_t i = 0; i < paints.size(); ++i) {
    EXPECT_EQ(viewShares[i] > 0, clientShares[i] > 0) << paints[i].Image;
    EXPECT_NEAR(viewShares[i], clientShares[i], 3.0) << paints[i].Image;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OpenArena, ClientPicture,
    testing::Values(
        // Torso and head on the body's tags; the torso's standing frame is still. The hair
        // shader draws skin.tga, and no surface uses the blade.
        PaintedModel{"angelyss",
                     {{"models/players/hnt/skin.tga", QColor(0, 255, 0)},
                      {"models/players/hnt/hair.tga", QColor(0, 0, 255)},
                      {"models/players/hnt/clothes.tga", QColor(255, 0, 255)},
                      {"models/players/hnt/blade.tga", QColor(0, 255, 255)}}},
        // Fins drawn on both sides and blended, as its shader script says.
        PaintedModel{"merman",
                     {{"models/players/merman/skin.tga", QColor(0, 255, 0)},
                      {"models/players/merman/fins.tga", QColor(0, 0, 255)},
                      {"models/players/merman/brac.tga", QColor(255, 0, 255)}}}),
    [](const auto& param) { return param.param.Model; });

} // namespace
} // namespace vendrimoor
