#include "support/GermanLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vendrimoor::test {

namespace {

constexpr const char* German = "de_DE.UTF-8";

// Runs localedef to compile the German locale into directory; true when it did.
bool CompileGermanLocale(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec || !std::filesystem::exists("/usr/share/i18n/locales/de_DE", ec)) {
    return false;
  }
  const std::string target = (directory / German).string();
  const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool UseGermanLocale() {
  if (std::setlocale(LC_ALL, German)) {
    return true;
  }
  const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                          ("vendrimoor-locale-" + std::to_string(getpid()));
  if (!CompileGermanLocale(directory)) {
    return false;
  }
  setenv("LOCPATH", directory.c_str(), 1);
  const bool set = std::setlocale(LC_ALL, German) != nullptr;
  // The locale's files are mapped once loaded; the directory is not needed any more.
  std::error_code ec;
  std::filesystem::remove_all(directory, ec);
  return set;
}

} // namespace vendrimoor::test
