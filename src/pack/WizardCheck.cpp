/*
 * Checks the wizard's skin against the game's files as they will be after "Create". AddWizardFiles
 * lays the icon copies over an ArchiveOverlay of the game and, when an archive is chosen, the
 * files the archive list names. CheckWizardSkin runs CheckSkin on that overlay in every mode and
 * gathers the judged files that exist on disk. It then renames each reported file through
 * WizardFileName, so a copied icon is shown under the file the painter chose.
 */
#include "pack/WizardCheck.h"

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "skin/TeamSkin.h"
#include "state/AsciiCase.h"

#include <algorithm>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// CopyIcon leaves a chosen file alone that already has the icon's name in any letter case.
bool CopiesIcon(const WizardState& state, const WizardChoices& choices) {
  // Only the chosen file's name is compared: "ICON_Blue.TGA" against "icon_blue.tga" means no
  // copy, whatever directory the file is in.
  return !choices.Icon.empty() &&
         AsciiLower(choices.Icon.filename().string()) != AsciiLower(IconFileName(state));
}

// Create copies the skin's icon to each made team's icon that is not there yet
// (CopiesTeamIcon): the chosen file, or the icon already in place when none is chosen.
void AddTeamIcons(ArchiveOverlay& files, const WizardState& state, const WizardChoices& choices) {
  const std::string modelDir = "models/players/" + state.ModelName + "/";
  // With no file chosen, team icons come from the icon already at IconPath; when no regular file
  // is there, no team icon is added.
  const fs::path icon = choices.Icon.empty() ? IconPath(state) : choices.Icon;
  std::error_code ec;
  if (!fs::is_regular_file(icon, ec)) {
    return;
  }
  for (Team team : MadeTeams(state)) {
    if (CopiesTeamIcon(state, team)) {
      files.addFile(modelDir + TeamIconFileName(state, team), icon, true);
    }
  }
}

} // namespace

void AddWizardFiles(ArchiveOverlay& files, const WizardState& state, const WizardChoices& choices) {
  const std::string modelDir = "models/players/" + state.ModelName + "/";
  const std::string icon = IconFileName(state);
  const bool copiesIcon = CopiesIcon(state, choices);
  // The chosen icon goes in under the icon's name before anything else, so it is there even
  // without an archive.
  if (copiesIcon) {
    files.addFile(modelDir + icon, choices.Icon, true);
  }
  // Called here for the case without an archive; the archive path returns below and calls it again
  // at the end.
  AddTeamIcons(files, state, choices);
  if (!choices.Archive) {
    return;
  }
  const fs::path base(state.BaseDir);
  // The same expansion as ArchiveListEntries, but the matches are added to the overlay instead of
  // collected.
  for (std::string line : ArchiveListLines(state, choices.Bot, choices.Readme)) {
    std::replace(line.begin(), line.end(), '\\', '/');
    const auto slash = line.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : line.substr(0, slash + 1);
    const std::string name = line.substr(directory.size());
    if (name.find('*') == std::string::npos) {
      std::error_code ec;
      // Lines for files that are not there are left out, as the archiver would leave them out.
      if (fs::is_regular_file(base / line, ec)) {
        files.addFile(line, base / line);
      }
      continue;
    }
    // The icon line, "icon_" + SkinName + ".*": every icon file of the model directory,
    // matched without regard to letter case as the archiver does.
    const std::string prefix = AsciiLower(name.substr(0, name.find('*')));
    std::error_code ec;
    for (fs::directory_iterator it(base / directory, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string found = it->path().filename().string();
      std::error_code typeError;
      if (AsciiLower(found).starts_with(prefix) && it->is_regular_file(typeError) &&
          !(copiesIcon && AsciiLower(found) == AsciiLower(icon))) {
        files.addFile(directory + found, it->path());
      }
    }
    // Added again after the directory's icon files, so it is the last file added under the icon's
    // name.
    if (copiesIcon) {
      files.addFile(modelDir + icon, choices.Icon, true);
    }
  }
  // Added again after all archive files, so the team icon copies come after any archive entry of
  // the same name.
  AddTeamIcons(files, state, choices);
}

std::string WizardFileName(const WizardState& state, const WizardChoices& choices,
                           const std::string& gamePath) {
  const std::string modelDir = "models/players/" + state.ModelName + "/";
  const std::string icon = modelDir + IconFileName(state);
  // Compared by GamePathKey, so a report path that differs only in case or separators still gets
  // the chosen file's name.
  if (CopiesIcon(state, choices) && GamePathKey(gamePath) == GamePathKey(icon)) {
    return choices.Icon.string() + " (copied to " + icon + ")";
  }
  for (Team team : MadeTeams(state)) {
    const std::string teamIcon = modelDir + TeamIconFileName(state, team);
    // Only with a chosen file; when the copy comes from the icon already in place, the team icon
    // keeps its game path.
    if (!choices.Icon.empty() && CopiesTeamIcon(state, team) &&
        GamePathKey(gamePath) == GamePathKey(teamIcon)) {
      return choices.Icon.string() + " (copied to " + teamIcon + ")";
    }
  }
  return gamePath;
}

WizardCheckResult CheckWizardSkin(const WizardState& state, const WizardChoices& choices) {
  const GameFiles game(LocateGame(fs::path(state.BaseDir)));
  ArchiveOverlay files(game);
  AddWizardFiles(files, state, choices);
  WizardCheckResult result;
  result.Findings =
      CheckSkin(files, state.ModelName, state.SkinName, &result.JudgedFiles, EveryMode);
  for (const std::string& judged : result.JudgedFiles) {
    // A file laid over from disk is kept by its Disk path, a game file outside any archive by its
    // origin path, and archive entries are left out.
    if (const auto file = files.find(judged); file && !file->Disk.empty()) {
      result.OwnFiles.push_back(file->Disk);
    } else if (file && file->Game && !file->Game->Origin.InArchive()) {
      result.OwnFiles.push_back(file->Game->Origin.Path);
    }
  }
  // Renamed only after OwnFiles is gathered, because files.find needs the game paths.
  for (Finding& finding : result.Findings) {
    finding.File = WizardFileName(state, choices, finding.File);
  }
  for (std::string& file : result.JudgedFiles) {
    file = WizardFileName(state, choices, file);
  }
  return result;
}

} // namespace vendrimoor
