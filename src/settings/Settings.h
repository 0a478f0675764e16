#pragma once

// The settings file "pelvo.cfg" in the settings file's directory (ConfigDirectory: the start
// directory, or an installed wizard's configuration folder): five values, one a line, each
// enclosed in double quotes.

#include "state/WizardState.h"

#include <filesystem>
#include <string>

namespace vendrimoor {

inline constexpr const char* SettingsFileName = "pelvo.cfg";

// The five values in file order.
struct Settings {
  std::string BaseDir;
  std::string ArchiverDir;
  std::string AuthorName;
  std::string AuthorEmail;
  std::string AuthorWeb;
};

// The functions that take a directory take the settings file's directory.
std::filesystem::path SettingsPath(const std::filesystem::path& startDir);

// True when the directory holds the settings file.
bool SettingsPresent(const std::filesystem::path& startDir);

// Reads the five values into BaseDir, ArchiverDir, AuthorName, AuthorEmail and AuthorWeb.
// A missing file or missing lines read as empty values; the result is true only when the
// file held all five. A value is the text between the line's first and last double
// quote, so a quote inside a value survives; a line without quotes (edited by hand) is
// taken whole, without surrounding blanks. Throws FileError when the file exists but
// cannot be read.
bool ReadSettings(WizardState& state);

// Creates or replaces the settings file with the five values, written as they are, and its
// directory when that is missing. Throws FileError.
void WriteSettings(const std::filesystem::path& startDir, const Settings& settings);

// True when baseDir/models/players exists as a directory.
bool HasModelDirectories(const std::filesystem::path& baseDir);

} // namespace vendrimoor
