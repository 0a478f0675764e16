/*
 * Runs the vendrimoor-check command: it parses options and the three operands, works out which
 * game's files the skin is read against, runs CheckSkin and turns the findings into printed lines
 * and an exit status. A game directory operand is passed straight to LocateGame. An archive
 * operand is paired with a game found by GameOfArchive and laid over that game's files through an
 * ArchiveOverlay. Command-line mistakes print the usage text. Unreadable paths and CheckError or
 * FileError exceptions print one reason line. Both of these return CheckCannot.
 */
#include "CheckCommand.h"

#include "check/SkinCheck.h"
#include "engine/GameLocation.h"
#include "engine/Team.h"
#include "platform/FileError.h"
#include "state/AsciiCase.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Program = "vendrimoor-check";

constexpr std::string_view Usage =
    "usage: vendrimoor-check [--game DIR] [--mode MODE]... GAMEDIR MODEL SKIN\n"
    "       vendrimoor-check [--game DIR] [--mode MODE]... ARCHIVE.pk3 MODEL SKIN\n"
    "\n"
    "Checks the skin SKIN of the player model MODEL the way the game will load it: the\n"
    "three .skin files and the icon, every surface of the model's head, upper and lower\n"
    "parts, and every image and shader the skin names, found and read by the engine's rules.\n"
    "It judges the skin as a free-for-all game shows it and as team games show it on the red\n"
    "and on the blue team, where the game looks for the skin's team variants\n"
    "(<part>_SKIN_red.skin, SKIN/head_red.skin, SKIN/icon_red.tga and the blue ones).\n"
    "\n"
    "GAMEDIR is the game's directory (baseoa, baseq3); its loose files and .pk3 archives\n"
    "count as the engine counts them, with the user's own game directory and the install's\n"
    "together. Given an archive instead, the skin is read from it together with the game's\n"
    "own files: those of the game directory the archive lies in, of --game DIR, or else of\n"
    "the installed game.\n"
    "\n"
    "Prints one line per finding: \"error: FILE: ...\" when the game will reject the skin and\n"
    "show its default model, drop to the menu, quit, or leave a surface without its image;\n"
    "\"warning: FILE: ...\" when the skin loads, but not as painted.\n"
    "\n"
    "  --game DIR  the game directory whose files count together with an archive\n"
    "  --mode MODE free-for-all, red or blue: judge the skin in this mode only (may be\n"
    "              given more than once; every mode by default)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 nothing found; 1 warnings only; 2 errors; 3 the skin could not be\n"
    "checked (wrong command line, a directory or archive that cannot be read, or a model\n"
    "whose own files are missing or broken).\n";

// Prints one reason line after the program name and gives the "could not be checked" status.
int Cannot(std::ostream& err, const std::string& reason) {
  err << Program << ": " << reason << "\n";
  return CheckCannot;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << Program << ": " << message << "\n" << Usage;
  return CheckCannot;
}

// The extension is lowered first, so "SKIN.PK3" counts as an archive too. A name with no extension
// gives an empty string and never matches.
bool IsArchive(const fs::path& path) {
  return AsciiLower(path.extension().string()) == ".pk3";
}

// True when dir holds an archive besides except, or a .pk3dir folder, which the game reads
// as an archive.
bool HoldsArchives(const fs::path& dir, const fs::path& except) {
  std::error_code ec;
  // An error opening or advancing the iterator ends the loop quietly, so an unreadable directory
  // counts as holding no archives.
  for (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    // Only the file name is compared, so the archive being checked is skipped even when except is
    // a relative path. An entry whose type cannot be read is not counted as a .pk3dir.
    if ((IsArchive(it->path()) && it->path().filename() != except.filename()) ||
        (AsciiLower(it->path().extension().string()) == ".pk3dir" &&
         it->is_directory(typeError))) {
      return true;
    }
  }
  return false;
}

// The game whose files count with an archive: --game, the game directory the archive lies
// in, or the first installed game.
std::optional<GameLocation> GameOfArchive(const fs::path& archive, const std::string& gameDir) {
  if (!gameDir.empty()) {
    return LocateGame(gameDir);
  }
  // Made absolute so that a bare "skin.pk3" yields the current directory rather than an empty
  // parent.
  const fs::path parent = fs::absolute(archive).parent_path();
  const GameLocation there = LocateGame(parent);
  // The archive's own directory is taken when LocateGame finds an install there, or when it holds
  // other archives and so looks like a game directory without one.
  if (!there.Install.empty() || HoldsArchives(parent, archive)) {
    return there;
  }
  // Falls back to the first existing install directory, in the order KnownGames lists games and
  // then their InstallDirs.
  for (const KnownGame& game : KnownGames()) {
    for (const fs::path& install : game.InstallDirs) {
      std::error_code ec;
      if (fs::is_directory(install, ec)) {
        return LocateGame(install);
      }
    }
  }
  return std::nullopt;
}

// Rejects empty names, any forward or back slash, and "." or "..", so MODEL and SKIN cannot step
// out of the model folders.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
         name != "..";
}

} // namespace

int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  std::string gameDir;
  std::vector<GameTeam> modes;
  bool optionsEnd = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-", an empty string, anything not starting with '-' and everything after "--" are
    // operands.
    if (optionsEnd || argument.empty() || argument[0] != '-' || argument == "-") {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnd = true;
    } else if (argument == "--help" || argument == "-h") {
      out << Usage;
      return CheckClean;
    } else if (argument == "--game") {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        return UsageError(err, "--game needs a directory");
      }
      gameDir = arguments[++i];
    } else if (argument.starts_with("--game=") && argument.size() > 7) {
      gameDir = argument.substr(7);
    } else if (argument == "--mode" || argument.starts_with("--mode=")) {
      std::string mode;
      if (argument == "--mode") {
        if (i + 1 == arguments.size()) {
          return UsageError(err, "--mode needs free-for-all, red or blue");
        }
        mode = arguments[++i];
      } else {
        // Seven is the length of "--mode=". An empty value still goes through the name check
        // below.
        mode = argument.substr(7);
      }
      if (mode == "free-for-all") {
        // A default GameTeam stands for free-for-all. Repeated modes are kept as given, duplicates
        // included.
        modes.push_back(GameTeam{});
      } else if (const GameTeam named = TeamNamed(mode)) {
        modes.push_back(named);
      } else {
        return UsageError(err, "--mode takes free-for-all, red or blue, not \"" + mode + "\"");
      }
    } else {
      return UsageError(err, "unknown option " + argument);
    }
  }
  if (operands.size() != 3) {
    return UsageError(err, operands.size() < 3 ? "GAMEDIR (or ARCHIVE), MODEL and SKIN are needed"
                                               : "too many arguments");
  }
  const fs::path where = operands[0];
  const std::string& model = operands[1];
  const std::string& skin = operands[2];
  if (!PlainName(model) || !PlainName(skin)) {
    return UsageError(err, "MODEL and SKIN are names, not paths");
  }

  std::error_code ec;
  // A directory whose name ends in .pk3 is treated as a game directory, not an archive.
  const bool archive = IsArchive(where) && !fs::is_directory(where, ec);
  if (!archive && !fs::is_directory(where, ec)) {
    return Cannot(err, where.string() + ": not a directory or a .pk3 archive" +
                           (ec ? " (" + ec.message() + ")" : ""));
  }
  // Checked before the archive decision. With a game directory operand, --game is refused below.
  if (!gameDir.empty() && !fs::is_directory(gameDir, ec)) {
    return Cannot(err, gameDir + ": not a directory");
  }
  std::optional<GameLocation> location;
  if (archive) {
    // A missing "x.pk3" reaches this check, because the directory test above was skipped for it.
    if (!fs::is_regular_file(where, ec)) {
      return Cannot(err, where.string() + ": no such archive");
    }
    location = GameOfArchive(where, gameDir);
    if (!location) {
      return Cannot(err, "cannot find the game's own files for " + where.string() +
                             "; name its game directory with --game DIR");
    }
  } else if (!gameDir.empty()) {
    return UsageError(err, "--game goes with an archive; GAMEDIR is the game directory");
  } else {
    location = LocateGame(where);
  }

  try {
    const GameFiles game(*location);
    ArchiveOverlay files(game);
    if (archive) {
      files.addArchive(where);
    }
    // With no --mode given, every mode is judged.
    const auto findings = CheckSkin(files, model, skin, nullptr, modes.empty() ? EveryMode : modes);
    for (const auto& finding : findings) {
      out << FindingLine(finding) << "\n";
    }
    // Errors outrank warnings. For example, one error and three warnings give CheckErrors, and no
    // findings at all give CheckClean.
    if (HasErrors(findings)) {
      return CheckErrors;
    }
    return findings.empty() ? CheckClean : CheckWarnings;
  } catch (const CheckError& error) {
    return Cannot(err, error.what());
  } catch (const FileError& error) {
    return Cannot(err, error.path().string() + ": " + error.reason());
  }
}

} // namespace vendrimoor
