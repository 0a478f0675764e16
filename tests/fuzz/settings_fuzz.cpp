// The settings file pelvo.cfg, read from a real file as the wizard reads it.

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "settings/Settings.h"

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dir = fuzz::WorkDirectory::Path();
  fuzz::PutFile(SettingsPath(dir), fuzz::Bytes(data, size));
  WizardState first;
  first.StartDir = dir.string();
  ReadSettings(first);

  // Values read and written back read the same again.
  WriteSettings(dir, {first.BaseDir, first.ArchiverDir, first.AuthorName, first.AuthorEmail,
                      first.AuthorWeb});
  WizardState second;
  second.StartDir = dir.string();
  fuzz::Check(ReadSettings(second), "settings written in full read back incomplete");
  fuzz::Check(second.BaseDir == first.BaseDir && second.ArchiverDir == first.ArchiverDir &&
                  second.AuthorName == first.AuthorName &&
                  second.AuthorEmail == first.AuthorEmail && second.AuthorWeb == first.AuthorWeb,
              "settings written back read differently");
  return 0;
}
