#pragma once

// Where the program's files are. A portable copy keeps everything in its start directory: the
// settings file, the model descriptions and the bot templates (a build's dist/, or a folder
// whose program has pelvo.cfg beside it). An installed copy lies in PREFIX/bin beside
// PREFIX/share/vendrimoor, which it cannot write to: there the settings file lives in the
// user's configuration folder and the user's own model descriptions in the user's data
// folder (the XDG base directories), and the shipped data is found relative to the program,
// so that an extracted package runs from any prefix.

#include <filesystem>
#include <string>

namespace vendrimoor {

// The environment's say on the user's folders: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME,
// each "" when unset.
struct UserFolders {
  std::string Home;
  std::string ConfigHome;
  std::string DataHome;
};

struct Places {
  bool Installed = false;
  // Holds the shipped data, cfgfiles/ and aifiles/: the current directory when portable,
  // PREFIX/share/vendrimoor when installed.
  std::filesystem::path StartDir;
  // Holds the settings file: StartDir when portable, the user's configuration folder
  // (XDG_CONFIG_HOME/vendrimoor, by default ~/.config/vendrimoor) when installed.
  std::filesystem::path ConfigDir;
  // Installed only: the user's data folder (XDG_DATA_HOME/vendrimoor, by default
  // ~/.local/share/vendrimoor), whose cfgfiles/ are read before the shipped ones and where
  // vendrimoor-describe writes.
  std::filesystem::path UserDataDir;
  // Installed only: the folder of the installed archiver, the program's own folder.
  std::filesystem::path ArchiverDir;
};

// The program's places, from the folder that holds the running program and the current
// directory. Portable when the program's folder holds pelvo.cfg or cfgfiles/ (a build's
// dist/); installed when the folder above it holds share/vendrimoor; portable otherwise.
// XDG_CONFIG_HOME and XDG_DATA_HOME count only when absolute, as the XDG rules say.
Places FindPlaces(const std::filesystem::path& programDirectory,
                  const std::filesystem::path& currentDirectory, const UserFolders& folders);

// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME of this process; HOME from the user database when
// the environment lacks it.
UserFolders UserFoldersOfProcess();

} // namespace vendrimoor
