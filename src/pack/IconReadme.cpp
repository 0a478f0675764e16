/*
 * Puts the skin's icon and readme into the model directory. CopyIcon copies a chosen file to the
 * icon's name unless it already is the icon. CopyTeamIcons then copies IconPath to each made team
 * that has no icon yet, so CopyIcon has to run first for the teams to get the new icon. The readme
 * is a list of lines, the first being a locale-formatted date and time. TimeFormatWithSeconds
 * builds that time from Qt's long time format with the zone field cut out.
 */
#include "pack/IconReadme.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "skin/TeamSkin.h"
#include "state/AsciiCase.h"
#include "state/SafeName.h"

#include <algorithm>
#include <QDateTime>
#include <QLocale>

#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// The name of the file as the file system stores it, or "" when it is not there.
std::string StoredName(const fs::path& directory, const std::string& fileName) {
  // The name comes back as the caller gave it, not as read from the directory; it is "" when
  // IsFile is false.
  return IsFile(directory / fileName) ? fileName : std::string();
}

} // namespace

std::string IconFileName(const WizardState& state) {
  return "icon_" + state.SkinName + ".tga";
}

fs::path IconPath(const WizardState& state) {
  return PathInside(ModelDirectory(state), IconFileName(state));
}

void CopyIcon(const WizardState& state, const fs::path& directory, const std::string& fileName) {
  // Compared in lower case, so choosing "ICON_Blue.TGA" for the icon "icon_blue.tga" returns
  // without copying, instead of reading and writing what may be the same file.
  if (AsciiLower(StoredName(directory, fileName)) == AsciiLower(IconFileName(state))) {
    return;
  }
  WriteBytes(IconPath(state), ReadBytes(PathInside(directory, fileName)));
}

bool CopiesTeamIcon(const WizardState& state, Team team) {
  const auto made = MadeTeams(state);
  // A team that is not made, or whose variant has its own icon, gets no copy.
  if (std::find(made.begin(), made.end(), team) == made.end() || VariantOf(state, team).OwnIcon) {
    return false;
  }
  std::error_code ec;
  // exists with an error_code returns false when it fails, so an icon that cannot be checked
  // counts as missing and is copied.
  return !fs::exists(ModelFilePath(state, TeamIconFileName(state, team)), ec);
}

void CopyTeamIcons(const WizardState& state) {
  for (Team team : MadeTeams(state)) {
    if (!CopiesTeamIcon(state, team)) {
      continue;
    }
    const fs::path target = ModelFilePath(state, TeamIconFileName(state, team));
    std::error_code ec;
    // The team icon lives in the skin's folder (<skin>/icon_<team>.tga), which may not exist yet.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      throw FileError(target.parent_path(), ec.message());
    }
    // Reads IconPath afresh for each team, so it sees the icon CopyIcon has just written.
    WriteBytes(target, ReadBytes(IconPath(state)));
  }
}

fs::path ReadmePath(const WizardState& state) {
  return PathInside(ModelDirectory(state), "readme_" + state.SkinName + ".txt");
}

namespace {

// The locale's time format with seconds and without a time zone: Qt's long format, which
// adds the zone ("h:mm:ss AP t"), with the zone field and its blank taken out. Windows' own
// long time format, which the readme's time follows there, has no zone field to take out.
QString TimeFormatWithSeconds(const QLocale& locale) {
  // Traced on "h:mm:ss AP t": characters are copied until the 't', the blank before it is chopped,
  // and the result is "h:mm:ss AP".
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    // A quote toggles literal mode; the quote itself is still copied, so a 't' inside quoted text
    // stays as literal text.
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
    } else if (!quoted && c == QLatin1Char('t')) {
      // A run such as "tttt" is a single zone field and is skipped whole.
      while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t')) {
        ++i;
      }
      // Drops the blank before the zone, or else the one after it, so "t h:mm:ss" becomes
      // "h:mm:ss" with no leftover blank.
      if (result.endsWith(QLatin1Char(' '))) {
        result.chop(1);
      } else if (i + 1 < format.size() && format[i + 1] == QLatin1Char(' ')) {
        ++i;
      }
      continue;
    }
    result += c;
  }
  return result.trimmed();
}

} // namespace

std::string ReadmeDateLine(std::chrono::system_clock::time_point when, const QLocale& locale) {
  const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
  // fromMSecsSinceEpoch gives local time, so the date and the midnight test below follow the
  // machine's time zone.
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs.count());
  QString text = locale.toString(local.date(), QLocale::ShortFormat);
  const QTime time = local.time();
  // Only at exactly 00:00:00 local time is the date written alone.
  if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
    text += ' ' + locale.toString(time, TimeFormatWithSeconds(locale));
  }
  // Converted to the local 8-bit encoding, since WriteLines takes std::string.
  return text.toLocal8Bit().toStdString();
}

std::vector<std::string> ReadmeLines(const WizardState& state, bool botFlag,
                                     std::chrono::system_clock::time_point when) {
  // The base is ten lines: date, a rule of 49 '=', four labelled fields, a blank, the model
  // sentence, a blank and the extra description.
  std::vector<std::string> lines = {
    ReadmeDateLine(when, QLocale::system()),
    std::string(49, '='),
    "Skin:    " + state.SkinName,
    "Author:  " + state.AuthorName,
    "Email:   " + state.AuthorEmail,
    "Web:     " + state.AuthorWeb,
    "",
    "This skin was created for the Q3A " + state.ModelName + " model",
    "",
    state.ExtraDescription,
  };
  if (botFlag) {
    lines.emplace_back("");
    lines.emplace_back("This skin is bot enabled. However, it will only work if you have");
    lines.emplace_back("the Quake 3 Arena point release. ");
  }
  // The team variants' files, relative to the model directory, for team games.
  const std::vector<Team> teams = MadeTeams(state);
  if (!teams.empty()) {
    lines.emplace_back("");
    // Two teams get the red and blue sentence; with one team, front() decides between red and
    // blue.
    lines.emplace_back(teams.size() == 2 ? "For team games the skin has a red and a blue variant:"
                       : teams.front() == Team::Red ? "For team games the skin has a red variant:"
                                                    : "For team games the skin has a blue variant:");
    // The files follow in the order TeamFileNames gives them, each indented by two blanks.
    for (const std::string& name : TeamFileNames(state)) {
      lines.push_back("  " + name);
    }
  }
  return lines;
}

void WriteReadme(const WizardState& state, bool botFlag, std::chrono::system_clock::time_point when) {
  WriteLines(ReadmePath(state), ReadmeLines(state, botFlag, when));
}

} // namespace vendrimoor
