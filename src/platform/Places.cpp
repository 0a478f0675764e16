/*
 * Decides whether this copy runs portable or installed from what lies beside and above the
 * program's folder, and fills Places to match. The XDG folders come in as a UserFolders value, so
 * FindPlaces itself reads no environment.
 */
#include "platform/Places.h"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// An XDG base directory: the variable's value when it is an absolute path, else the default
// below the home directory.
fs::path BaseDirectory(const std::string& value, const std::string& home,
                       const fs::path& belowHome) {
  // A relative or empty value is ignored. With HOME /home/u and XDG_CONFIG_HOME set to cfg, the
  // settings folder becomes /home/u/.config/vendrimoor.
  if (!value.empty() && fs::path(value).is_absolute()) {
    return value;
  }
  return fs::path(home) / belowHome;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

} // namespace

Places FindPlaces(const fs::path& programDirectory, const fs::path& currentDirectory,
                  const UserFolders& folders) {
  std::error_code ec;
  // With an error code given, either test gives false on an error, so an unreadable program folder
  // is not taken as portable.
  const bool portableCopy = fs::is_regular_file(programDirectory / "pelvo.cfg", ec) ||
                            fs::is_directory(programDirectory / "cfgfiles", ec);
  // For a program in /opt/v/bin, this is /opt/v/share/vendrimoor.
  const fs::path shared = programDirectory.parent_path() / "share" / "vendrimoor";
  Places places;
  if (portableCopy || !fs::is_directory(shared, ec)) {
    places.StartDir = currentDirectory;
    places.ConfigDir = currentDirectory;
    return places;
  }
  places.Installed = true;
  places.StartDir = shared;
  places.ConfigDir = BaseDirectory(folders.ConfigHome, folders.Home, ".config") / "vendrimoor";
  places.UserDataDir =
      BaseDirectory(folders.DataHome, folders.Home, fs::path(".local") / "share") / "vendrimoor";
  places.ArchiverDir = programDirectory;
  return places;
}

UserFolders UserFoldersOfProcess() {
  UserFolders folders{Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME")};
#ifndef _WIN32
  if (folders.Home.empty()) {
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
      folders.Home = user->pw_dir;
    }
  }
#endif
  return folders;
}

} // namespace vendrimoor
