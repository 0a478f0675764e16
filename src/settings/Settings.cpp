/*
 * Stores five strings in a file in a given directory, one a line and each in double quotes, and
 * reads them back into the wizard state by position. WriteSettings quotes each value and
 * ReadSettings strips the quotes through ValueOfLine, so line order is the only link between a
 * line and its field. HasModelDirectories is a separate check on the base directory.
 */
#include "settings/Settings.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"

#include <array>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// Examples: x "a"b" y gives a"b, the text from the first to the last quote. ` "abc` has only one
// quote and gives abc, the rest of the line. `  plain  ` gives plain. A blank line gives empty.
std::string ValueOfLine(const std::string& line) {
  const auto open = line.find('"');
  if (open == std::string::npos) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
      return {};
    }
    const auto last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
  }
  const auto close = line.rfind('"');
  if (close == open) {
    return line.substr(open + 1);
  }
  return line.substr(open + 1, close - open - 1);
}

} // namespace

fs::path SettingsPath(const fs::path& startDir) {
  return startDir / SettingsFileName;
}

bool SettingsPresent(const fs::path& startDir) {
  return IsFile(SettingsPath(startDir));
}

bool ReadSettings(WizardState& state) {
  const std::array<std::string*, 5> fields{&state.BaseDir, &state.ArchiverDir, &state.AuthorName,
                                           &state.AuthorEmail, &state.AuthorWeb};
  const auto path = SettingsPath(ConfigDirectory(state));
  std::vector<std::string> lines;
  if (SettingsPresent(ConfigDirectory(state))) {
    lines = ReadLines(path);
  }
  // Fields past the last line read are cleared, and lines after the fifth are ignored.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    *fields[i] = i < lines.size() ? ValueOfLine(lines[i]) : std::string();
  }
  // A three-line file fills BaseDir, ArchiverDir and AuthorName, clears the email and web fields,
  // and returns false.
  return lines.size() >= fields.size();
}

void WriteSettings(const fs::path& startDir, const Settings& settings) {
  // An installed wizard's configuration folder is made at the first Setup.
  std::error_code ec;
  if (!fs::is_directory(startDir, ec)) {
    fs::create_directories(startDir, ec);
    if (ec) {
      throw FileError(startDir, "cannot create the directory: " + ec.message());
    }
  }
  const auto quoted = [](const std::string& value) { return '"' + value + '"'; };
  WriteLines(SettingsPath(startDir),
             {quoted(settings.BaseDir), quoted(settings.ArchiverDir), quoted(settings.AuthorName),
              quoted(settings.AuthorEmail), quoted(settings.AuthorWeb)});
}

bool HasModelDirectories(const fs::path& baseDir) {
  std::error_code ec;
  return fs::is_directory(baseDir / "models" / "players", ec);
}

} // namespace vendrimoor
