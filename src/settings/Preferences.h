#pragma once

// The wizard's own preferences, beside the settings file (which keeps its five values and
// nothing more): "preferences.cfg", one "key=value" a line. Unknown keys are kept as they
// are, so a later version's preferences survive an earlier one.
//   editor=COMMAND   the painter's image editor ("gimp", "krita --nosplash"): a program and
//                    its arguments, split at blanks (no shell); the picture goes last
//   client=PATH      the game client "Try in game" starts

#include "state/WizardState.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vendrimoor {

inline constexpr const char* PreferencesFileName = "preferences.cfg";

struct Preferences {
  std::map<std::string, std::string> Values;

  std::string get(const std::string& key) const;
  void set(const std::string& key, const std::string& value); // "" removes the key
};

// ConfigDirectory(state) / "preferences.cfg".
std::filesystem::path PreferencesPath(const WizardState& state);

// Missing file: no preferences. Lines without "=" are passed over. Throws FileError when the
// file exists but cannot be read.
Preferences ReadPreferences(const WizardState& state);

// Writes them all (written aside and renamed into place). Throws FileError.
void WritePreferences(const WizardState& state, const Preferences& preferences);

// The editor command split into the program and its arguments; empty for none.
std::vector<std::string> EditorCommand(const Preferences& preferences);

} // namespace vendrimoor
