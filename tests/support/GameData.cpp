/*
 * Builds zip archives for tests with libzip, and unpacks the real player models of a game
 * directory with the unzip program. UnzipPlayerModels runs unzip once per archive through
 * RunQuietly, in name order, so later archives overwrite earlier files in target.
 * RegularFilesBelow then lists what ended up there, as sorted relative paths to compare against.
 */
#include "support/GameData.h"

#include <zip.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <strings.h>

extern char** environ;

namespace vendrimoor::test {

namespace fs = std::filesystem;

void MakeArchive(const fs::path& archive,
                 const std::vector<std::pair<std::string, std::string>>& entries, bool stored) {
  fs::create_directories(archive.parent_path());
  int error = 0;
  // ZIP_TRUNCATE drops whatever an existing file at the path held.
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    throw std::runtime_error("cannot create " + archive.string());
  }
  for (const auto& [name, bytes] : entries) {
    // With freep 0, libzip leaves the bytes to the caller and reads them from entries at
    // zip_close, so entries must outlive that call, which holds within this function.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
    if (index < 0) {
      // A source that was not added still belongs to the caller, so it is freed here. zip_discard
      // then closes the archive without writing anything.
      zip_source_free(source);
      zip_discard(zip);
      throw std::runtime_error("cannot add " + name + " to " + archive.string());
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                             stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // The file is written only now. On failure zip is still open, so its error text is copied before
  // zip_discard frees it.
  if (zip_close(zip) != 0) {
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    throw std::runtime_error("cannot write " + archive.string() + ": " + reason);
  }
}

namespace {

// Runs a program with its output going nowhere; its exit status, -1 when it cannot run.
int RunQuietly(std::vector<std::string> arguments) {
  // argv points into the local copy of arguments, which stays alive until the child has started.
  std::vector<char*> argv;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opens /dev/null as the child's standard output, then duplicates it onto standard error, so
  // both go nowhere.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void UnzipPlayerModels(const fs::path& gameDir, const fs::path& target) {
  std::vector<std::string> archives;
  for (const auto& entry : fs::directory_iterator(gameDir)) {
    if (entry.path().extension() == ".pk3") {
      archives.push_back(entry.path().filename().string());
    }
  }
  // Case-insensitive name order, so pak0.pk3 comes before PAK1.pk3 and pak2.pk3. unzip -o then
  // lets each later archive overwrite files from earlier ones.
  std::sort(archives.begin(), archives.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  for (const auto& archive : archives) {
    // 11: the archive holds no such entry.
    const int status = RunQuietly({"unzip", "-qq", "-o", (gameDir / archive).string(),
                            "models/players/*", "-d", target.string()});
    if (status != 0 && status != 11) {
      throw std::runtime_error("unzip of " + archive + " gave " + std::to_string(status));
    }
  }
}

std::vector<std::string> RegularFilesBelow(const fs::path& root) {
  std::vector<std::string> files;
  // Throws filesystem_error when root is missing or cannot be read.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      // generic_string uses '/' separators, so the paths compare as plain text.
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace vendrimoor::test
