/*
 * Builds the names and the contents of a skin's team variants and writes their .skin files.
 * MadeTeams picks the teams whose variant is made, red before blue. TeamSlotImage decides each
 * slot's picture, and TeamSkinLines runs the skin's own SkinLines on a copy of the state holding
 * those pictures. WriteTeamSkins builds every target path through PathInside before it creates any
 * folder or writes any file. It then reads the model description once and writes one file per made
 * team and part.
 */
#include "skin/TeamSkin.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "skin/SkinWriter.h"
#include "state/SafeName.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vendrimoor {

namespace fs = std::filesystem;

TeamVariant& VariantOf(WizardState& state, Team team) {
  // Red maps to RedTeamIndex and any other team to BlueTeamIndex.
  return state.Teams[team == Team::Red ? RedTeamIndex : BlueTeamIndex];
}

const TeamVariant& VariantOf(const WizardState& state, Team team) {
  return state.Teams[team == Team::Red ? RedTeamIndex : BlueTeamIndex];
}

std::vector<Team> MadeTeams(const WizardState& state) {
  std::vector<Team> teams;
  // This loop order is what puts red first in the result.
  for (Team team : {Team::Red, Team::Blue}) {
    if (VariantOf(state, team).Made) {
      teams.push_back(team);
    }
  }
  return teams;
}

std::string TeamSlotImage(const WizardState& state, Team team, int slot) {
  const TeamSlot& chosen = VariantOf(state, team).Slots[slot];
  // OtherPicture and TeamCopy both take the variant's own Image; only SameAsSkin falls back to the
  // skin's picture for the slot.
  return chosen.Kind == TeamSlotKind::SameAsSkin ? state.SlotImages[slot] : chosen.Image;
}

std::string TeamSkinFileName(const WizardState& state, int part, Team team) {
  const std::string teamName(TeamName(team));
  // The comparison is exact and case-sensitive. Example: part "lower" of skin "ace" gives
  // "lower_ace_<team>.skin", while part "head" gives "ace/head_<team>.skin".
  if (state.PartNames[part] == "head") {
    return state.SkinName + "/head_" + teamName + ".skin";
  }
  return state.PartNames[part] + "_" + state.SkinName + "_" + teamName + ".skin";
}

std::string TeamIconFileName(const WizardState& state, Team team) {
  return state.SkinName + "/icon_" + std::string(TeamName(team)) + ".tga";
}

fs::path ModelFilePath(const WizardState& state, const std::string& name) {
  return PathInside(ModelDirectory(state), name);
}

std::vector<std::string> TeamImages(const WizardState& state, Team team) {
  std::vector<std::string> images;
  // The walk stops at the first FreeEntry slot code or after 16 slots. An image used by several
  // slots is listed only once, at its first slot.
  for (int slot = 0; slot < TableSize && state.SlotCodes[slot] != FreeEntry; ++slot) {
    const TeamSlot& chosen = VariantOf(state, team).Slots[slot];
    if (chosen.Kind != TeamSlotKind::SameAsSkin &&
        std::find(images.begin(), images.end(), chosen.Image) == images.end()) {
      images.push_back(chosen.Image);
    }
  }
  return images;
}

std::vector<std::string> TeamFileNames(const WizardState& state) {
  std::vector<std::string> names;
  for (Team team : MadeTeams(state)) {
    for (const std::string& image : TeamImages(state, team)) {
      names.push_back(image);
    }
    // The part list ends at the first empty PartCodes entry. The same rule bounds the parts in
    // WriteTeamSkins.
    for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
      names.push_back(TeamSkinFileName(state, part, team));
    }
    // The icon name is added for each made team whether or not OwnIcon is set.
    names.push_back(TeamIconFileName(state, team));
  }
  return names;
}

std::vector<std::string> TeamSkinLines(const WizardState& state,
                                       const std::vector<std::string>& description, int part,
                                       Team team) {
  // Changing a copy leaves the caller's SlotImages untouched. All 16 entries are replaced,
  // including those past the end of the slot list.
  WizardState teamState = state;
  for (int slot = 0; slot < TableSize; ++slot) {
    teamState.SlotImages[slot] = TeamSlotImage(state, team, slot);
  }
  return SkinLines(teamState, description, part);
}

void WriteTeamSkins(const WizardState& state) {
  const std::vector<Team> teams = MadeTeams(state);
  if (teams.empty()) {
    return;
  }
  // Every file name is checked before the first file is written.
  std::vector<std::pair<Team, int>> parts;
  // parts and files are parallel: entry i of each describes the same file. ModelFilePath throws
  // NameOutsideDirectory while they are filled, so a bad name stops everything before any folder
  // or file exists.
  std::vector<fs::path> files;
  for (Team team : teams) {
    for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
      parts.emplace_back(team, part);
      files.push_back(ModelFilePath(state, TeamSkinFileName(state, part, team)));
    }
  }
  // The description is read once, after all names have passed, and serves every team and part.
  const auto description = ReadLines(FromStartDir(state, state.ModelConfigPath));
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    // An existing folder is not an error. For the head this makes the <skin> folder; for the other
    // parts the parent is the model directory itself.
    fs::create_directories(files[i].parent_path(), ec);
    if (ec) {
      throw FileError(files[i].parent_path(), ec.message());
    }
    // If a later file fails, the files already written in earlier rounds stay on disk.
    WriteLines(files[i], TeamSkinLines(state, description, parts[i].second, parts[i].first));
  }
}

} // namespace vendrimoor
