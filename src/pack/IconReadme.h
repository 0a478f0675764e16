#pragma once

#include "engine/Team.h"
#include "state/WizardState.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class QLocale;

namespace vendrimoor {

// "icon_" + SkinName + ".tga". The extension is lower case because the game looks the
// icon up as ".tga", and on a case-sensitive file system it finds no other spelling.
std::string IconFileName(const WizardState& state);

// The icon's place: the model directory + IconFileName.
std::filesystem::path IconPath(const WizardState& state);

// Copies the chosen file (fileName, a plain name in directory) to IconPath. When the
// chosen name equals the icon's name apart from letter case, the chosen file already is
// the icon and nothing is copied. The target is replaced atomically. Throws FileError
// naming the file that could not be read or written.
void CopyIcon(const WizardState& state, const std::filesystem::path& directory,
              const std::string& fileName);

// True when Create copies the skin's icon to the team's icon: the team's variant is made and
// has no icon yet (one the painter saved from the 3D view, or that an earlier run made, is
// never replaced unasked; "Save as icon" on the team replaces it after asking).
bool CopiesTeamIcon(const WizardState& state, Team team);

// Copies the skin's icon (IconPath) to the icon of each team for which CopiesTeamIcon holds,
// <skin>/icon_<team>.tga in the model directory, making the skin's folder. Throws FileError
// naming the file.
void CopyTeamIcons(const WizardState& state);

// The readme's place: the model directory + "readme_" + SkinName + ".txt".
std::filesystem::path ReadmePath(const WizardState& state);

// Line 1 of the readme: the date in the locale's short date format, a blank and the time of
// day with seconds in the locale's time format (as Windows writes a date and time: its
// long time format, which has seconds and no time zone); the date alone at exactly
// midnight. The readme uses the system's locale.
std::string ReadmeDateLine(std::chrono::system_clock::time_point when, const QLocale& locale);

// The readme's lines: date, rule, skin and author data, model, the extra description, the
// bot note when botFlag is set (10 or 13 lines), and after them, when the skin has team
// variants, a note naming their files.
std::vector<std::string> ReadmeLines(const WizardState& state, bool botFlag,
                                     std::chrono::system_clock::time_point when);

// Creates or replaces the readme, every line ended by CR LF. Throws FileError.
void WriteReadme(const WizardState& state, bool botFlag,
                 std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

} // namespace vendrimoor
