/*
 * Keeps free-form key=value preferences in a map and moves them to and from a file in the
 * configuration directory. ReadPreferences fills the map, set edits it, and WritePreferences
 * writes every pair back in the map's key order. EditorCommand splits one value into words.
 */
#include "settings/Preferences.h"

#include "platform/TextFile.h"

#include <sstream>

namespace vendrimoor {

namespace fs = std::filesystem;

std::string Preferences::get(const std::string& key) const {
  const auto it = Values.find(key);
  return it == Values.end() ? std::string() : it->second;
}

void Preferences::set(const std::string& key, const std::string& value) {
  // Empty values are never stored, so get cannot tell an absent key from one set to nothing.
  if (value.empty()) {
    Values.erase(key);
  } else {
    Values[key] = value;
  }
}

fs::path PreferencesPath(const WizardState& state) {
  return ConfigDirectory(state) / PreferencesFileName;
}

Preferences ReadPreferences(const WizardState& state) {
  Preferences preferences;
  const fs::path path = PreferencesPath(state);
  if (!IsFile(path)) {
    return preferences;
  }
  for (const std::string& line : ReadLines(path)) {
    const auto equals = line.find('=');
    // equals > 0 passes over lines with an empty key, and only the first "=" splits, so "a=b=c"
    // gives key "a" and value "b=c".
    if (equals != std::string::npos && equals > 0) {
      preferences.Values[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return preferences;
}

void WritePreferences(const WizardState& state, const Preferences& preferences) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : preferences.Values) {
    lines.push_back(key + "=" + value);
  }
  const fs::path path = PreferencesPath(state);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  WriteLines(path, lines);
}

std::vector<std::string> EditorCommand(const Preferences& preferences) {
  std::vector<std::string> words;
  std::istringstream command(preferences.get("editor"));
  std::string word;
  while (command >> word) {
    words.push_back(word);
  }
  return words;
}

} // namespace vendrimoor
