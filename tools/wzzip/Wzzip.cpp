#include "Wzzip.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// One file to store: its name in the archive and where it lies.
struct Entry {
  std::string name;
  fs::path file;
};

// The components of a list line, "\" and "/" both separating them; "." and empty ones
// dropped. Empty result when the path is absolute or leaves the working directory.
std::vector<std::string> Components(const std::string& line, bool& outside) {
  std::string path = line;
  std::replace(path.begin(), path.end(), '\\', '/');
  outside = path.starts_with('/') || (path.size() >= 2 && path[1] == ':');
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      outside = true;
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (outside) {
    parts.clear();
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      joined += '/';
    }
    joined += parts[i];
  }
  return joined;
}

// Why a listed file cannot be stored, or "" when it can be read.
std::string Unreadable(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec || !fs::exists(status)) {
    return "no such file";
  }
  if (fs::is_directory(status)) {
    return "is a directory";
  }
  if (!fs::is_regular_file(status)) {
    return "is not a regular file";
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return "cannot be read";
  }
  return {};
}

// The files named by one list line, added to entries; false with a message on err when
// the line names no file that can be stored.
bool Expand(const std::string& line, const fs::path& workingDirectory, std::vector<Entry>& entries,
            std::ostream& err) {
  bool outside = false;
  const auto parts = Components(line, outside);
  if (outside) {
    err << "wzzip: " << line << ": not a path below the working directory\n";
    return false;
  }
  if (parts.empty()) {
    err << "wzzip: " << line << ": names no file\n";
    return false;
  }
  const std::string directory = Join(parts, parts.size() - 1);
  const std::string& last = parts.back();
  const fs::path directoryPath = workingDirectory / directory;

  if (!HasWildcard(last)) {
    const fs::path file = directoryPath / last;
    const auto reason = Unreadable(file);
    if (!reason.empty()) {
      err << "wzzip: " << line << ": " << reason << '\n';
      return false;
    }
    entries.push_back({Join(parts, parts.size()), file});
    return true;
  }

  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directoryPath, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (WildcardMatch(last, name) && it->is_regular_file(typeError)) {
      names.push_back(name);
    }
  }
  if (names.empty()) {
    err << "wzzip: " << line << ": no files match\n";
    return false;
  }
  std::sort(names.begin(), names.end());
  bool allReadable = true;
  for (const auto& name : names) {
    const fs::path file = directoryPath / name;
    const auto reason = Unreadable(file);
    if (!reason.empty()) {
      err << "wzzip: " << (directory.empty() ? name : directory + "/" + name) << ": " << reason
          << '\n';
      allReadable = false;
      continue;
    }
    entries.push_back({directory.empty() ? name : directory + "/" + name, file});
  }
  return allReadable;
}

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

std::string OpenErrorText(int code) {
  if (code == ZIP_ER_NOZIP) {
    return "not a zip archive";
  }
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

bool ValidArguments(const std::vector<std::string>& arguments) {
  return arguments.size() == 3 && (arguments[0] == "-rP" || arguments[0] == "-arP") &&
         !arguments[1].empty() && arguments[2].size() > 1 && arguments[2].starts_with('@');
}

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy matching with one back-track point: the latest "*".
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

int RunWzzip(const std::vector<std::string>& arguments, const fs::path& workingDirectory,
             std::ostream& out, std::ostream& err) {
  if (!ValidArguments(arguments)) {
    err << WzzipUsage << '\n';
    return WzzipBadUsage;
  }
  const fs::path archivePath = workingDirectory / arguments[1];
  const fs::path listPath = workingDirectory / arguments[2].substr(1);

  int openError = 0;
  ZipHandle archive(zip_open(archivePath.string().c_str(), ZIP_CREATE, &openError));
  if (!archive) {
    err << "wzzip: " << arguments[1] << ": " << OpenErrorText(openError) << '\n';
    return WzzipFailed;
  }

  std::vector<std::string> lines;
  try {
    lines = ReadLines(listPath);
  } catch (const FileError& error) {
    err << "wzzip: " << error.what() << '\n';
    return WzzipFailed;
  }

  bool missing = false;
  std::vector<Entry> entries;
  for (const auto& line : lines) {
    if (!line.empty() && !Expand(line, workingDirectory, entries, err)) {
      missing = true;
    }
  }

  std::set<std::string> stored;
  for (const auto& entry : entries) {
    if (!stored.insert(entry.name).second) {
      continue; // listed twice: one entry is enough
    }
    zip_source_t* source = zip_source_file(archive.get(), entry.file.string().c_str(), 0, -1);
    if (source == nullptr) {
      err << "wzzip: " << entry.file.string() << ": " << zip_strerror(archive.get()) << '\n';
      return WzzipFailed;
    }
    const zip_int64_t index =
      zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
      zip_source_free(source);
      err << "wzzip: " << entry.name << ": " << zip_strerror(archive.get()) << '\n';
      return WzzipFailed;
    }
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 WzzipCompressionLevel) != 0) {
      err << "wzzip: " << entry.name << ": " << zip_strerror(archive.get()) << '\n';
      return WzzipFailed;
    }
    out << "  adding: " << entry.name << '\n';
  }

  // Writes a temporary file beside the archive and renames it into place.
  if (zip_close(archive.get()) != 0) {
    err << "wzzip: " << arguments[1] << ": " << zip_strerror(archive.get()) << '\n';
    return WzzipFailed;
  }
  archive.release();
  return missing ? WzzipFilesMissing : WzzipDone;
}

} // namespace vendrimoor
