// "Try in game" with the real client (Debian's openarena under Xvfb): the player wears the
// skin's loose files (and on a team its team variant), and the painter's own q3config.cfg
// is byte for byte what it was.

#include "play/TryInGame.h"

#include "ColourCount.h"
#include "SkinCorpus.h"
#include "support/GameClient.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

// The painter's configuration: the window and the sound as a test needs them, so that the
// client shows that it read this file.
const std::string PainterConfig = "seta r_mode \"-1\"\r\nseta r_customwidth \"320\"\r\n"
                                  "seta r_customheight \"240\"\r\nseta r_fullscreen \"0\"\r\n"
                                  "seta cl_renderer \"opengl1\"\r\nseta s_initsound \"0\"\r\n"
                                  "seta net_enabled \"0\"\r\nseta cg_draw2D \"0\"\r\n"
                                  "seta cg_drawGun \"0\"\r\nseta com_introplayed \"1\"\r\n";

struct Tried {
  Colours Seen;
  std::string Output;
};

Tried TryIt(const fs::path& home, const GameLocation& game, GameTeam team) {
  const auto clients = FindGameClients(game);
  EXPECT_FALSE(clients.empty());
  EXPECT_EQ(clients.front(), fs::path("/usr/games/openarena")) << "Debian's OpenArena on the path";
  TryInGameRequest request;
  request.Game = game;
  request.Client = clients.front();
  request.Model = CorpusModel;
  request.Skin = CorpusSkin;
  request.Team = team;
  request.Home = home / "try";
  // From the front, where the skin's colours show.
  request.ExtraCommands = "set cg_thirdPersonAngle 180\nwait 60\nscreenshot vendrimoor\nwait 5\nquit\n";
  const TryInGamePlan plan = PrepareTryInGame(request);
  EXPECT_EQ(plan.Map, "oa_dm1");

  QStringList arguments = {"-s", "-screen 0 640x480x24", "timeout", "-k", "5", "90",
                           QString::fromStdString(plan.Program.string())};
  for (const std::string& argument : plan.Arguments) {
    arguments << QString::fromStdString(argument);
  }
  QProcess client;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString(home.string()));
  environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
  client.setProcessEnvironment(environment);
  client.setProcessChannelMode(QProcess::MergedChannels);
  client.start(VENDRIMOOR_XVFB_EXEC, arguments);
  EXPECT_TRUE(client.waitForStarted(10000));
  client.waitForFinished(120000);
  Tried tried;
  tried.Output = client.readAll().toStdString();
  const fs::path shot = request.Home / "baseoa" / "screenshots" / "vendrimoor.tga";
  if (fs::exists(shot)) {
    tried.Seen = CountColours(ReadScreenshot(shot));
    fs::copy_file(shot, fs::temp_directory_path() / ("vendrimoor-try-" + std::string(team ? TeamName(*team) : "ffa") + ".tga"),
                  fs::copy_options::overwrite_existing);
  }
  return tried;
}

TEST(TryInGame, TheClientShowsTheSkinAndLeavesThePaintersConfigurationAlone) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  TempDir home;
  const fs::path user = home / ".openarena" / "baseoa";
  SkinFiles files = GoodSkin();
  AddTeamVariant(files, "red");
  for (const auto& [name, bytes] : files) {
    PutFile(user / name, bytes);
  }
  PutFile(user / "q3config.cfg", PainterConfig);
  const GameLocation game{"/usr/lib/openarena/baseoa", user};

  const Tried free = TryIt(home.path(), game, {});
  std::cout << "free for all: red " << free.Seen.Red << ", green " << free.Seen.Green << ", blue "
            << free.Seen.Blue << ", magenta " << free.Seen.Magenta << "\n";
  EXPECT_GT(free.Seen.Magenta, 200) << free.Output.substr(free.Output.size() > 3000 ? free.Output.size() - 3000 : 0);
  EXPECT_GT(free.Seen.Red, 50);
  EXPECT_GT(free.Seen.Blue, 100);

  const Tried red = TryIt(home.path(), game, Team::Red);
  std::cout << "red team: yellow " << red.Seen.Yellow << ", cyan " << red.Seen.Cyan << ", blue "
            << red.Seen.Blue << "\n";
  EXPECT_GT(red.Seen.Yellow, 200);
  EXPECT_GT(red.Seen.Cyan, 200);

  EXPECT_EQ(FileBytes(user / "q3config.cfg"), PainterConfig) << "the painter's configuration is untouched";
  // The client wrote its own.
  EXPECT_NE(FileBytes(home / "try" / "baseoa" / "q3config.cfg"), PainterConfig);
}

// The names go into the client's script: none may end a word or a command there.
TEST(TryInGame, RefusesNamesThatWouldChangeTheClientsScript) {
  TempDir home;
  for (const char* skin : {"a\"b", "a;quit", "a b", "a/b", "a\nquit", ""}) {
    TryInGameRequest request;
    request.Game = GameLocation{OpenArenaData, home / "baseoa"};
    request.Model = CorpusModel;
    request.Skin = skin;
    request.Home = home / "try";
    EXPECT_THROW(PrepareTryInGame(request), std::invalid_argument) << skin;
  }
  EXPECT_FALSE(fs::exists(home / "try"));
}

} // namespace
} // namespace vendrimoor::test
