/*
 * Reads a zip archive with libzip, opened read-only with consistency checks, and returns each
 * entry's name, full bytes and compression method in stored order; ZipNames reuses it and keeps
 * only the names. A failed open, a failed stat of an entry or a short read throws
 * std::runtime_error naming the archive.
 */
#include "ZipContents.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace vendrimoor::test {

std::vector<ZipEntry> ZipContents(const std::filesystem::path& archive) {
  int error = 0;
  // zip_discard closes the archive without writing anything back, which fits a read-only open, and
  // the unique_ptr releases the handle even when a later entry throws.
  std::unique_ptr<zip_t, decltype(&zip_discard)> zip(
    zip_open(archive.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), &zip_discard);
  if (!zip) {
    throw std::runtime_error("cannot open " + archive.string());
  }
  std::vector<ZipEntry> entries;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(zip.get(), i, 0, &stat) != 0) {
      throw std::runtime_error("cannot read an entry of " + archive.string());
    }
    // The buffer is sized from the stored length, so a read that returns fewer bytes than
    // stat.size counts as a failure.
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), i, 0),
                                                            &zip_fclose);
    if (!file || zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
      throw std::runtime_error(std::string("cannot read ") + stat.name + " in " + archive.string());
    }
    entries.push_back({stat.name, bytes, stat.comp_method});
  }
  return entries;
}

std::vector<std::string> ZipNames(const std::filesystem::path& archive) {
  std::vector<std::string> names;
  for (const auto& entry : ZipContents(archive)) {
    names.push_back(entry.name);
  }
  return names;
}

} // namespace vendrimoor::test
