#pragma once

// A skin judged the way the game engine loads it, before it is packed: its three .skin
// files and icon, every surface of the model's three parts, every image the skin names
// (found by the engine's rules and read by its loaders) and every shader.
//
// Each finding is an error when the game will reject the skin (and show its default
// model), drop to the menu, quit, or leave a surface without its image; a warning when the
// skin loads but not as painted.

#include "engine/ArchiveOverlay.h"
#include "engine/Team.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vendrimoor {

enum class Severity { Error, Warning };

struct Finding {
  Severity Level = Severity::Error;
  std::string File;     // the game file it is about ("models/players/sarge/upper_red.skin")
  std::string Sentence; // what will go wrong and why, for a painter

  bool operator==(const Finding&) const = default;
};

// The skin cannot be checked at all: the model's own files are missing or broken.
class CheckError : public std::runtime_error {
public:
  explicit CheckError(const std::string& message) : std::runtime_error(message) {}
};

// The game's modes a skin is judged in: a free-for-all game, and a team game on the red and
// on the blue team (where the game looks for the skin's team variants).
inline const std::vector<GameTeam> FreeForAllOnly{GameTeam{}};
inline const std::vector<GameTeam> EveryMode{GameTeam{}, Team::Red, Team::Blue};

// Checks the skin of the player model model (a directory of models/players) in each of the
// modes. Throws CheckError when the model's parts (head.md3, upper.md3, lower.md3) cannot be
// read. judgedFiles, when given, receives the game paths of the files the check read. A
// finding that holds in several modes is reported once.
std::vector<Finding> CheckSkin(const ArchiveOverlay& files, const std::string& model,
                               const std::string& skin,
                               std::vector<std::string>* judgedFiles = nullptr,
                               const std::vector<GameTeam>& modes = FreeForAllOnly);

bool HasErrors(const std::vector<Finding>& findings);

// "error: FILE: SENTENCE" or "warning: FILE: SENTENCE".
std::string FindingLine(const Finding& finding);

} // namespace vendrimoor
