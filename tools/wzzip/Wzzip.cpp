#include "Wzzip.h"

#include "ZipSources.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

char SwapCase(char c) {
  if (c >= 'A' && c <= 'Z') {
    return static_cast<char>(c - 'A' + 'a');
  }
  if (c >= 'a' && c <= 'z') {
    return static_cast<char>(c - 'a' + 'A');
  }
  return c;
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// A list line for a message: control characters as \xNN, so none reaches the terminal.
std::string Shown(std::string_view line) {
  static const char* const Hex = "0123456789abcdef";
  std::string shown;
  for (const char c : line) {
    if (IsControl(c)) {
      const auto byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += Hex[byte >> 4];
      shown += Hex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  return shown;
}

// One file to store: its name in the archive, where it really lies, and what it was found
// to be when it was looked at.
struct Entry {
  std::string name;
  fs::path file;
  std::uint64_t size = 0;
  std::time_t mtime = 0;
  unsigned mode = 0;
};

constexpr std::string_view ArchiveItself = "is the archive itself";

// What every list line is measured against.
struct Bounds {
  fs::path base;    // the working directory, symbolic links resolved
  fs::path archive; // where the existing archive really lies; empty when there is none
};

// Whether a directory tells names apart by their letters' case: one of its names that has
// a letter is looked up again with the letters' case swapped, which finds the same file
// only where the file system ignores case.
bool TellsCaseApart(const fs::path& directory, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    std::string swapped = name;
    std::transform(swapped.begin(), swapped.end(), swapped.begin(), SwapCase);
    if (swapped != name) {
      std::error_code ec;
      return !fs::equivalent(directory / name, directory / swapped, ec);
    }
  }
  return true;
}

bool Inside(const fs::path& base, const fs::path& path) {
  return std::mismatch(base.begin(), base.end(), path.begin(), path.end()).first == base.end();
}

// Why a listed file cannot be stored, or "" when it can, with entry filled in. A file is
// read from where it really lies, which must be below the working directory: a symbolic
// link, or a linked directory on the way, may not lead out of it.
std::string Check(const fs::path& file, const Bounds& bounds, Entry& entry) {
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
  const fs::path real = fs::canonical(file, ec);
  if (ec) {
    return ec.message();
  }
  if (!Inside(bounds.base, real)) {
    return "leads outside the working directory (" + real.string() + ")";
  }
  if (!bounds.archive.empty() && real == bounds.archive) {
    return std::string(ArchiveItself);
  }
  entry.file = real;
  entry.size = fs::file_size(real, ec);
  if (ec) {
    return ec.message();
  }
  const auto modified = fs::last_write_time(real, ec);
  if (ec) {
    return ec.message();
  }
  entry.mtime = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(modified));
  entry.mode = 0100000u | static_cast<unsigned>(status.permissions() & fs::perms::mask);
  std::ifstream in(real, std::ios::binary);
  if (!in) {
    return "cannot be read: " + SystemReason(errno);
  }
  return {};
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

// The files named by one list line, added to entries; false with a message on err when
// the line names no file that can be stored, or some of its files cannot be.
bool Expand(const std::string& line, const fs::path& workingDirectory, const Bounds& bounds,
            std::vector<Entry>& entries, std::ostream& err) {
  const auto parsed = ParseListLine(line);
  if (!parsed.Refusal.empty()) {
    err << "wzzip: " << Shown(line) << ": " << parsed.Refusal << '\n';
    return false;
  }
  const auto& parts = parsed.Components;
  const std::string directory = Join(parts, parts.size() - 1);
  const std::string& last = parts.back();
  const fs::path directoryPath = workingDirectory / directory;

  if (!HasWildcard(last)) {
    Entry entry{Join(parts, parts.size()), {}};
    const auto reason = Check(directoryPath / last, bounds, entry);
    if (!reason.empty()) {
      err << "wzzip: " << line << ": " << reason << '\n';
      return false;
    }
    entries.push_back(entry);
    return true;
  }

  std::vector<std::string> all;
  std::error_code ec;
  for (fs::directory_iterator it(directoryPath, ec), end; !ec && it != end; it.increment(ec)) {
    all.push_back(it->path().filename().string());
  }
  const bool caseSensitive = TellsCaseApart(directoryPath, all);
  std::vector<std::string> names;
  for (const auto& name : all) {
    std::error_code typeError;
    if (WildcardMatch(last, name, caseSensitive) &&
        fs::is_regular_file(directoryPath / name, typeError)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  bool allStored = true;
  bool any = false;
  for (const auto& name : names) {
    Entry entry{directory.empty() ? name : directory + "/" + name, {}};
    const auto reason = Check(directoryPath / name, bounds, entry);
    if (reason == ArchiveItself) {
      continue; // a wildcard that matches the archive: never stored in itself
    }
    any = true;
    if (!reason.empty()) {
      err << "wzzip: " << entry.name << ": " << reason << '\n';
      allStored = false;
      continue;
    }
    entries.push_back(entry);
  }
  if (!any) {
    err << "wzzip: " << line << ": no files match\n";
    return false;
  }
  return allStored;
}

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

std::string ZipErrorText(int code) {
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

bool IsReadOnly(const fs::file_status& status) {
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

} // namespace

ListLine ParseListLine(std::string_view line) {
  ListLine parsed;
  if (std::any_of(line.begin(), line.end(), IsControl)) {
    parsed.Refusal = "a control character in the name";
    return parsed;
  }
  std::string path(line);
  std::replace(path.begin(), path.end(), '\\', '/');
  bool outside = path.starts_with('/') || (path.size() >= 2 && path[1] == ':');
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
      parsed.Components.push_back(part);
    }
    start = end + 1;
  }
  if (outside) {
    parsed.Components.clear();
    parsed.Refusal = "not a path below the working directory";
  } else if (parsed.Components.empty()) {
    parsed.Refusal = "names no file";
  }
  return parsed;
}

bool WildcardMatch(std::string_view pattern, std::string_view name, bool caseSensitive) {
  const auto same = [caseSensitive](char a, char b) {
    return caseSensitive ? a == b : AsciiLower(a) == AsciiLower(b);
  };
  // Greedy matching with one back-track point: the latest "*".
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    // A "*" of the pattern is a wildcard first, also where the name has a "*" too.
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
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
  const bool makeAnew = arguments[0] == "-rP";
  const std::string& archiveName = arguments[1];
  const fs::path archivePath = workingDirectory / archiveName;
  const fs::path listPath = workingDirectory / arguments[2].substr(1);

  // The archive is replaced as the wizard's own writers replace files: never a directory
  // or a read-only file, and through a symbolic link, which stays a link.
  std::error_code ec;
  const auto archiveStatus = fs::status(archivePath, ec);
  const bool archiveExists = !ec && fs::exists(archiveStatus);
  if (archiveExists && fs::is_directory(archiveStatus)) {
    err << "wzzip: " << archiveName << ": " << SystemReason(EISDIR) << '\n';
    return WzzipFailed;
  }
  if (archiveExists && IsReadOnly(archiveStatus)) {
    err << "wzzip: " << archiveName << ": the file is read-only\n";
    return WzzipFailed;
  }
  Bounds bounds;
  bounds.base = fs::canonical(workingDirectory, ec);
  if (ec) {
    err << "wzzip: " << workingDirectory.string() << ": " << ec.message() << '\n';
    return WzzipFailed;
  }
  const fs::path target = archiveExists ? fs::canonical(archivePath, ec) : archivePath;
  if (ec) {
    err << "wzzip: " << archiveName << ": " << ec.message() << '\n';
    return WzzipFailed;
  }
  if (archiveExists) {
    bounds.archive = target;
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
    if (!line.empty() && !Expand(line, workingDirectory, bounds, entries, err)) {
      missing = true;
    }
  }
  if (entries.empty()) {
    err << "wzzip: " << archiveName << ": no file to store, "
        << (archiveExists ? "the archive is left as it was\n" : "no archive made\n");
    return missing ? WzzipFilesMissing : WzzipDone;
  }

  // Both outlive the archive handle, which hands them their last calls when it goes.
  ArchiveSource archiveFile(target);
  struct Member {
    std::string name;
    std::unique_ptr<MemberSource> source;
  };
  std::vector<Member> members;

  zip_error_t openError;
  zip_error_init(&openError);
  zip_source_t* source = archiveFile.Make(&openError);
  // -rP truncates: the old entries are not even read, and the new archive replaces the old.
  const int flags = ZIP_CREATE | (makeAnew ? ZIP_TRUNCATE : 0);
  ZipHandle archive(source == nullptr ? nullptr : zip_open_from_source(source, flags, &openError));
  if (!archive) {
    if (source != nullptr) {
      zip_source_free(source);
    }
    const int code = zip_error_code_zip(&openError);
    zip_error_fini(&openError);
    err << "wzzip: " << archiveName << ": "
        << (archiveFile.Failure().empty() || code == ZIP_ER_NOZIP ? ZipErrorText(code)
                                                                  : archiveFile.Failure())
        << '\n';
    return WzzipFailed;
  }
  zip_error_fini(&openError);

  std::set<std::string> stored;
  for (const auto& entry : entries) {
    if (!stored.insert(entry.name).second) {
      continue; // listed twice: one entry is enough
    }
    members.push_back({entry.name, std::make_unique<MemberSource>(entry.file, entry.size,
                                                                    entry.mtime, entry.mode)});
    zip_source_t* member = members.back().source->Make(archive.get());
    if (member == nullptr) {
      err << "wzzip: " << entry.name << ": " << zip_strerror(archive.get()) << '\n';
      return WzzipFailed;
    }
    const zip_int64_t index =
      zip_file_add(archive.get(), entry.name.c_str(), member, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
      zip_source_free(member);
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

  if (zip_close(archive.get()) != 0) {
    const auto failed = std::find_if(members.begin(), members.end(),
                                     [](const Member& m) { return !m.source->Failure().empty(); });
    if (!archiveFile.Failure().empty()) {
      err << "wzzip: " << archiveName << ": " << archiveFile.Failure() << '\n';
    } else if (failed != members.end()) {
      err << "wzzip: " << failed->name << ": " << failed->source->Failure() << '\n';
    } else {
      err << "wzzip: " << archiveName << ": " << zip_strerror(archive.get()) << '\n';
    }
    return WzzipFailed;
  }
  archive.release();
  return missing ? WzzipFilesMissing : WzzipDone;
}

} // namespace vendrimoor
