/*
 * Carries out the completion window's "Try in game" and "Showcase picture". GameTrial::start
 * checks its steps in turn: no client of its own is running, the preferences read, a client is
 * found, a team mode is asked for when the skin has team variants, and the icon problem is put to
 * the painter. Only then does PrepareTryInGame build the command line, which is started in the
 * QProcess the object owns. SaveShowcasePicture loads the player's three parts in the skin and
 * draws the showcase with the icon and the names. It encodes the result as PNG in memory and
 * writes it into the base directory, asking before it replaces a file.
 */
#include "ui/TryAndShow.h"

#include "engine/GameLocation.h"
#include "engine/GameSource.h"
#include "engine/ModelError.h"
#include "engine/PlayerFiles.h"
#include "engine/PlayerScene.h"
#include "pack/IconReadme.h"
#include "paint/Showcase.h"
#include "platform/FileError.h"
#include "platform/PictureDecoder.h"
#include "platform/TextFile.h"
#include "play/TryInGame.h"
#include "settings/Preferences.h"
#include "skin/TeamSkin.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/WarningBox.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

namespace vendrimoor {

namespace fs = std::filesystem;

GameTrial::GameTrial(QObject* parent) : QObject(parent) {
  client_.setObjectName(QStringLiteral("GameClient"));
  // The client's standard output and error go straight to this program's own, so nothing has to
  // read them from the process.
  client_.setProcessChannelMode(QProcess::ForwardedChannels);
}

void GameTrial::start(const WizardState& state, QWidget* parent) {
  const QString title = QStringLiteral("Try in game");
  // One client per GameTrial: a second press while it runs only explains how to reload, and starts
  // nothing.
  if (running()) {
    ShowWarning(parent, title,
                QStringLiteral("The game is running. To see pictures saved since it started, "
                               "open its console (the key left of 1) and type vid_restart; to "
                               "see changed .skin files, close the game and press \"Try in "
                               "game\" again."));
    return;
  }
  const GameLocation game = LocateGame(FromStartDir(state, state.BaseDir));
  Preferences preferences;
  // A false return from Guarded ends the start before any client is looked for.
  if (!Guarded(parent, [&] { preferences = ReadPreferences(state); })) {
    return;
  }
  // The "client" preference is handed to the search; the first client found is the one started.
  const std::vector<fs::path> clients = FindGameClients(game, preferences.get("client"));
  if (clients.empty()) {
    ShowWarning(parent, title,
                QStringLiteral("No game client was found: neither ioquake3, quake3 nor openarena "
                               "is on the search path, in /usr/games or beside the game directory "
                               "%1. Install the game (on Debian: apt install ioquake3, or "
                               "openarena), or name its program in %2 with a line "
                               "client=/path/to/the/program.")
                    .arg(PathText(game.Install.empty() ? game.User : game.Install),
                         PathText(PreferencesPath(state))));
    return;
  }
  // A skin with team variants can be tried on a team: the game then wears the team's.
  GameTeam team;
  // Only teams that have their variant are offered, after "Free for all" at index 0, which is also
  // the default. For example, with only Blue made the choices are "Free for all" and "Blue team".
  if (const std::vector<Team> made = MadeTeams(state); !made.empty()) {
    QStringList modes{QStringLiteral("Free for all")};
    for (Team each : made) {
      modes << (each == Team::Red ? QStringLiteral("Red team") : QStringLiteral("Blue team"));
    }
    bool ok = false;
    const QString mode = QInputDialog::getItem(parent, title, QStringLiteral("Play it as:"), modes, 0,
                                               false, &ok);
    if (!ok) {
      return;
    }
    // Choosing "Free for all" leaves team as constructed; otherwise the team is told apart by the
    // "Red" prefix alone.
    if (mode != modes.front()) {
      team = mode.startsWith(QLatin1String("Red")) ? Team::Red : Team::Blue;
    }
  }
  // The game needs the icon to show the player; without it, it shows its default model.
  const GameSource files = OpenGameSource(game);
  const std::string problem = IconProblem(files.Read, state.ModelName, state.SkinName, team);
  // IconProblem gives an empty text when the icon is fine, and then nothing is asked. No is the
  // default answer, so pressing Return does not start the game.
  if (!problem.empty() &&
      QMessageBox::question(parent, title,
                            QStringLiteral("The game will not show the skin yet: %1. Pick the icon "
                                           "and press \"Create\" first. Start the game anyway?")
                                .arg(QString::fromLocal8Bit(problem.c_str())),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  TryInGameRequest request;
  request.Team = team;
  request.Game = game;
  request.Client = clients.front();
  request.Model = state.ModelName;
  request.Skin = state.SkinName;
  // The client's home is a "try-in-game" directory under the user's cache location.
  request.Home = PathFromText(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)) /
                 "try-in-game";
  TryInGamePlan plan;
  if (!Guarded(parent, [&] { plan = PrepareTryInGame(request); })) {
    return;
  }
  QStringList arguments;
  for (const std::string& argument : plan.Arguments) {
    arguments << QString::fromStdString(argument);
  }
  // QProcess::start returns at once; waitForStarted blocks the window for up to 10000 ms (10 s).
  // When the start fails, the process stays NotRunning, so the next press tries again.
  client_.start(PathText(plan.Program), arguments);
  if (!client_.waitForStarted(10000)) {
    ShowWarning(parent, title,
                QStringLiteral("%1 cannot be started: %2").arg(PathText(plan.Program), client_.errorString()));
  }
}

fs::path SaveShowcasePicture(const WizardState& state, const fs::path& icon, QWidget* parent) {
  const QString title = QStringLiteral("Showcase picture");
  const GameSource game = OpenGameSource(FromStartDir(state, state.BaseDir));
  std::vector<std::string> problems;
  PlayerScene scene;
  // A ModelError from the shader scripts, a part skin or the scene ends the save with a warning
  // and an empty path, before anything is written.
  try {
    const ShaderIndex scripts = LoadShaderScripts(game.List, game.Read, problems);
    PartSkins skins;
    // The skins array is indexed by the part's enum value; each of the three parts gets its file
    // for state.SkinName.
    for (PlayerPart part : {PlayerPart::Legs, PlayerPart::Torso, PlayerPart::Head}) {
      skins[static_cast<std::size_t>(part)] = LoadPartSkin(game.Read, state.ModelName, part, state.SkinName);
    }
    scene = LoadPlayerScene(game.Read, scripts, state.ModelName, skins);
  } catch (const ModelError& error) {
    ShowWarning(parent, title, QString::fromLocal8Bit(error.what()));
    return {};
  }
  // An empty icon falls back to IconPath. A picture that does not load is passed on as a null
  // QImage rather than ending the save.
  const Picture iconPicture = LoadPicture(icon.empty() ? IconPath(state) : icon);
  const Showcase showcase =
      MakeShowcase(scene, iconPicture.ok() ? iconPicture.Image : QImage(),
                   {state.SkinName, state.ModelName, state.AuthorName});
  // A null picture is how MakeShowcase reports failure, with its reason in Error.
  if (showcase.Picture.isNull()) {
    ShowWarning(parent, title, QStringLiteral("The picture cannot be drawn: %1")
                                   .arg(QString::fromStdString(showcase.Error)));
    return {};
  }
  // The PNG is encoded into memory because WriteBytes takes the bytes themselves.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "PNG").write(showcase.Picture);
  // For model "sarge" and skin "red", this gives showcase-sarge-red.png in the base directory.
  const fs::path path = FromStartDir(state, state.BaseDir) /
                        ("showcase-" + state.ModelName + "-" + state.SkinName + ".png");
  std::error_code ec;
  // The error_code form of exists never throws. A path whose state cannot be read counts as
  // absent, so no question is asked for it.
  if (fs::exists(path, ec) && !AskReplace(parent, title, path)) {
    return {};
  }
  if (!Guarded(parent, [&] {
        WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      })) {
    return {};
  }
  // The path is returned only once the write succeeded; every failure above returns an empty path.
  return path;
}

} // namespace vendrimoor
