#include "engine/Team.h"

namespace vendrimoor {

std::string_view TeamName(Team team) {
  return team == Team::Red ? "red" : "blue";
}

} // namespace vendrimoor
