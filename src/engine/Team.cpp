#include "engine/Team.h"

namespace vendrimoor {

// Maps the two teams to and from their lower-case names; TeamNamed compares exactly, so "Red"
// gives none.
std::string_view TeamName(Team team) {
  return team == Team::Red ? "red" : "blue";
}

std::optional<Team> TeamNamed(std::string_view name) {
  for (Team team : {Team::Red, Team::Blue}) {
    if (name == TeamName(team)) {
      return team;
    }
  }
  return std::nullopt;
}

} // namespace vendrimoor
