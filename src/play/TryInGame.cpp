/*
 * Finds runnable game client programs and prepares a home of its own for a trial run with a player
 * skin. FindGameClients gathers candidates in a fixed order and keeps the first appearance of each
 * path that is a regular, executable file. PrepareTryInGame checks the model and skin names, picks
 * the first small map the game's files hold, and builds Home/<game directory name>. There it links
 * the user's directory entries, copies q3config.cfg and writes a console script. It returns the
 * program with arguments that point the client's home and base paths at that layout and run the
 * script. GameName is shared, so the home subdirectory and com_basegame always name the same
 * directory.
 */
#include "play/TryInGame.h"

#include "engine/GameFiles.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// Both checks are needed: a regular file, following links, that this process may execute according
// to access(X_OK). The error_code keeps a missing or unreadable path from throwing, so it just
// yields false.
bool Runnable(const fs::path& program) {
  std::error_code ec;
  return fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
}

// Splits PATH at colons and drops empty fields; an unset PATH gives no directories. Example
// "/bin::/usr/bin": start 0, end 4 gives "/bin"; start 5, end 5 is skipped; start 6, end 14 gives
// "/usr/bin"; start becomes 15, past the size of 14, and the loop ends.
std::vector<fs::path> SearchPath() {
  std::vector<fs::path> dirs;
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  std::size_t start = 0;
  while (start <= rest.size()) {
    // find gives npos for the last field; clamping to the size makes start = size + 1, which ends
    // the loop.
    const std::size_t end = std::min(rest.find(':', start), rest.size());
    if (end > start) {
      dirs.emplace_back(rest.substr(start, end - start));
    }
    start = end + 1;
  }
  return dirs;
}

// The game directory's name ("baseoa", "baseq3"): the install's, or the user's.
std::string GameName(const GameLocation& game) {
  return (game.Install.empty() ? game.User : game.Install).filename().string();
}

} // namespace

// The position of a path's first appearance decides its rank; a later duplicate, compared as a
// written path, is dropped by add.
std::vector<fs::path> FindGameClients(const GameLocation& game, const fs::path& chosen) {
  std::vector<fs::path> found;
  const auto add = [&](const fs::path& program) {
    if (Runnable(program) && std::find(found.begin(), found.end(), program) == found.end()) {
      found.push_back(program);
    }
  };
  if (!chosen.empty()) {
    add(chosen);
  }
  const std::string name = GameName(game);
  // Only "baseoa" selects openarena; every other game name tries ioquake3 and then quake3.
  const std::vector<std::string> names =
      name == "baseoa" ? std::vector<std::string>{"openarena"}
                       : std::vector<std::string>{"ioquake3", "quake3"};
  // The search path, then where Debian and the games' installers put games (a root shell's
  // search path lacks /usr/games).
  std::vector<fs::path> dirs = SearchPath();
  dirs.insert(dirs.end(), {"/usr/games", "/usr/local/games"});
  // Names are the outer loop, so ioquake3 in any directory ranks above quake3 in any directory.
  for (const std::string& program : names) {
    for (const fs::path& dir : dirs) {
      add(dir / program);
    }
  }
  // The engine's programs beside the game directory, as the games' own installers lay them
  // out (ioquake3.x86_64, openarena.x86_64).
  if (!game.Install.empty()) {
    std::error_code ec;
    std::vector<fs::path> beside;
    // With the error_code, a parent directory that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(game.Install.parent_path(), ec)) {
      const std::string file = entry.path().filename().string();
      // A prefix match, minus names that contain "ded" or "server": "ioquake3.x86_64" is kept,
      // "quake3ded" and "openarena-server" are not.
      const bool client = file.starts_with("ioquake3") || file.starts_with("openarena") ||
                          file.starts_with("quake3");
      if (client && file.find("ded") == std::string::npos &&
          file.find("server") == std::string::npos) {
        beside.push_back(entry.path());
      }
    }
    // Directory order is unspecified, so sorting keeps the ranking the same from run to run.
    std::sort(beside.begin(), beside.end());
    for (const fs::path& program : beside) {
      add(program);
    }
  }
  // The last resort, ranked after every other candidate.
  add("/usr/lib/ioquake3/ioquake3");
  return found;
}

// Tries both games' map names in one fixed order and returns the first whose maps/<name>.bsp the
// game files hold.
std::optional<std::string> SmallMap(const GameLocation& game) {
  const GameFiles files(game);
  for (const char* map : {"q3dm1", "oa_dm1", "q3dm0", "oa_dm2", "q3dm2"}) {
    if (files.find(std::string("maps/") + map + ".bsp")) {
      return map;
    }
  }
  return std::nullopt;
}

namespace {

// A name that goes into the client's script as it stands: nothing that ends a quoted word
// or a command there.
bool ScriptSafe(const std::string& name) {
  // Accepts only printable ASCII without blank, double quote, semicolon, backslash or slash; an
  // empty name is refused too.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return c > ' ' && c < 0x7F && c != '"' && c != ';' && c != '\\' && c != '/';
  });
}

} // namespace

TryInGamePlan PrepareTryInGame(const TryInGameRequest& request) {
  if (!ScriptSafe(request.Model) || !ScriptSafe(request.Skin)) {
    throw std::invalid_argument("\"" + request.Model + "/" + request.Skin +
                                "\" cannot be passed to the game: a model or skin name with blanks, "
                                "quotes, slashes or semicolons");
  }
  const GameLocation& game = request.Game;
  const std::optional<std::string> map = SmallMap(game);
  if (!map) {
    throw std::runtime_error("the game has none of its small maps (q3dm1, oa_dm1) to start");
  }
  const std::string name = GameName(game);
  // With fs_homepath = Home and com_basegame = name, the client treats this directory as its home
  // game directory.
  const fs::path dir = request.Home / name;
  std::error_code ec;
  // An existing directory is no error here, so repeated runs reuse it.
  fs::create_directories(dir, ec);
  if (ec) {
    throw FileError(dir, ec.message());
  }
  // The painter's game directory, seen through links as the client's own; the configuration
  // copied, so that what the client writes on its way out stays here.
  const bool ownUserDir = !game.User.empty() && !game.Install.empty() &&
                          !SameDirectory(game.User, game.Install) && fs::is_directory(game.User, ec);
  if (ownUserDir) {
    for (const auto& entry : fs::directory_iterator(game.User, ec)) {
      const std::string file = entry.path().filename().string();
      const fs::path link = dir / file;
      // The configuration is copied, not linked, so what the client writes on exit lands on the
      // copy. overwrite_existing takes the user's current settings on every run; entries already
      // present, even dangling links, are kept.
      if (file == "q3config.cfg") {
        fs::copy_file(entry.path(), link, fs::copy_options::overwrite_existing, ec);
      } else if (!fs::exists(fs::symlink_status(link))) {
        fs::create_symlink(entry.path(), link, ec);
      }
      // Any failed copy or link stops the preparation, reporting the path inside the home.
      if (ec) {
        throw FileError(link, ec.message());
      }
    }
  }
  const std::string player = request.Model + "/" + request.Skin;
  // All four model variables get the same "model/skin" value; the quotes keep it one word, and
  // ScriptSafe guarantees that neither part can close them.
  std::string script = "set model \"" + player + "\"\n"
                       "set headmodel \"" + player + "\"\n"
                       "set team_model \"" + player + "\"\n"
                       "set team_headmodel \"" + player + "\"\n"
                       // Far enough behind to see the whole player.
                       "set cg_thirdPerson 1\n"
                       "set cg_thirdPersonRange 110\n"
                       "set sv_pure 0\n"
                       "set g_gametype " + std::string(request.Team ? "3" : "0") + "\n"
                       "devmap " + *map + "\n";
  // A team game (g_gametype 3) joins the team only after devmap, deferred by 20 command-buffer
  // waits.
  if (request.Team) {
    script += "wait 20\nteam " + std::string(TeamName(*request.Team)) + "\n";
  }
  // Appended as given, after the map and team lines; ScriptSafe does not check these commands.
  script += request.ExtraCommands;
  const fs::path scriptPath = dir / "vendrimoor-try.cfg";
  // If the user directory had a file of this name, a link to it was made above, and writing
  // through it would change the user's file. A missing file is no error, so ec is ignored.
  fs::remove(scriptPath, ec); // a link from the painter's directory is not written through
  WriteBytes(scriptPath, script);

  TryInGamePlan plan;
  plan.Program = request.Client;
  plan.Map = *map;
  // The base path is the game directory's parent, so fs_basepath plus com_basegame lead back to
  // the game directory itself.
  const fs::path base = game.Install.empty() ? game.User : game.Install;
  plan.Arguments = {"+set", "fs_homepath",  request.Home.string(),
                    "+set", "fs_basepath",  base.parent_path().string(),
                    "+set", "com_basegame", name,
                    "+set", "sv_pure",      "0",
                    "+exec", "vendrimoor-try.cfg"};
  return plan;
}

} // namespace vendrimoor
