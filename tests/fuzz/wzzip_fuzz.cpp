// The archiver: its list file, and an existing archive it adds to (a .pk3 someone sent),
// run through RunWzzip in a working directory of plain files, a link to a file outside it
// and a link to a directory outside it.
//
// Input: the list file's bytes; after a line "--archive--" the bytes of an existing
// archive, which the list is added to (-arP) instead of a new archive being made (-rP).
//
// Whatever the list says, the archive never gains the file outside (through either link)
// nor itself, and no temporary file is left behind.

#include "FuzzSupport.h"
#include "Wzzip.h"

#include <zip.h>

#include <set>
#include <sstream>

namespace fuzz = vendrimoor::fuzz;
namespace fs = std::filesystem;

namespace {

const std::set<std::string> Fixture = {"a.txt", "B.TGA", "models", "outside.txt", "linked"};

fs::path MakeFixture() {
  const auto& root = fuzz::WorkDirectory::Path();
  const fs::path work = root / "work";
  fs::create_directories(work / "models/players/sarge");
  fs::create_directories(root / "outside");
  fuzz::PutFile(work / "a.txt", "a text\r\n");
  fuzz::PutFile(work / "B.TGA", std::string(40, 'b'));
  fuzz::PutFile(work / "models/players/sarge/head_rust.skin", "h_head,models/players/sarge/x.tga\r\n");
  fuzz::PutFile(root / "outside/secret.txt", "not for the archive\r\n");
  fs::create_symlink("../outside/secret.txt", work / "outside.txt");
  fs::create_directory_symlink("../outside", work / "linked");
  return work;
}

// The entry names of an archive, as stored; none when it cannot be opened (it may be the
// fuzzer's own). Nothing is decompressed.
std::set<std::string> Names(zip_t* zip) {
  if (zip == nullptr) {
    return {};
  }
  std::set<std::string> names;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW)) {
      names.insert(name);
    }
  }
  zip_discard(zip);
  return names;
}

std::set<std::string> Names(const fs::path& archive) {
  int error = 0;
  return Names(zip_open(archive.c_str(), ZIP_RDONLY, &error));
}

std::set<std::string> Names(std::string_view archive) {
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, nullptr);
  zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, nullptr);
  if (zip == nullptr && source != nullptr) {
    zip_source_free(source);
  }
  return Names(zip);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path work = MakeFixture();
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), "\n--archive--\n", 2);
  fuzz::EmptyDirectory(work, [](const std::string& name) { return Fixture.contains(name); });
  fuzz::PutFile(work / "zipfilelist", parts[0]);
  const bool adding = parts.size() == 2;
  if (adding) {
    fuzz::PutFile(work / "out.pk3", parts[1]);
  }

  const std::set<std::string> before = adding ? Names(parts[1]) : std::set<std::string>{};
  std::ostringstream out;
  std::ostringstream err;
  const int status = vendrimoor::RunWzzip({adding ? "-arP" : "-rP", "out.pk3", "@zipfilelist"},
                                          work, out, err);
  fuzz::Check(status >= vendrimoor::WzzipDone && status <= vendrimoor::WzzipFailed,
              "an exit status the archiver does not define");
  const std::set<std::string> after = Names(work / "out.pk3");
  for (const char* forbidden : {"outside.txt", "linked/secret.txt", "out.pk3"}) {
    fuzz::Check(!after.contains(forbidden) || before.contains(forbidden),
                "the archive gained a file outside the working directory, or itself");
  }
  // Whatever happened, no temporary file is left behind.
  for (const auto& entry : fuzz::EntriesOf(work)) {
    fuzz::Check(Fixture.contains(entry.Name) || entry.Name == "zipfilelist" || entry.Name == "out.pk3",
                "a temporary file was left in the working directory");
  }
  return 0;
}
