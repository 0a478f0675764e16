#pragma once

// The teams of the game's team modes (team deathmatch, capture the flag). A player wears
// the team's variant of a skin there; in a free-for-all game, the skin itself.

#include <optional>
#include <string_view>

namespace vendrimoor {

enum class Team { Red, Blue };

// "red" or "blue", as the game names the teams' files.
std::string_view TeamName(Team team);

// The team of that name ("red" or "blue", as TeamName gives it); none for any other text.
std::optional<Team> TeamNamed(std::string_view name);

// A game mode as far as skins care: no team (free for all), or a team.
using GameTeam = std::optional<Team>;

} // namespace vendrimoor
