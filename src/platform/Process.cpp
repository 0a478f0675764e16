/*
 * Launches other programs through QProcess and finds the running program's own folder. Paths
 * become QStrings from their native form: wide text on Windows, elsewhere bytes decoded by Qt's
 * file-name rule. Each argument is decoded from the local 8-bit encoding.
 */
#include "platform/Process.h"

#include "platform/FileError.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

QString PathText(const fs::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace

void StartDetached(const fs::path& program, const std::vector<std::string>& arguments,
                   const fs::path& workingDirectory) {
  std::error_code ec;
  // The working directory is checked up front, so a bad one is named in the error rather than the
  // program.
  if (!fs::is_directory(workingDirectory, ec)) {
    throw FileError(workingDirectory, ec ? ec.message() : "is not a directory");
  }

  QStringList list;
  for (const auto& argument : arguments) {
    list.append(QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size())));
  }

  QProcess process;
  process.setProgram(PathText(program));
  process.setArguments(list);
  process.setWorkingDirectory(PathText(workingDirectory));
#ifdef _WIN32
  process.setCreateProcessArgumentsModifier(
    [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
#endif
  if (!process.startDetached()) {
    throw FileError(program, process.errorString().toStdString());
  }
}

fs::path ProgramDirectory(const char* argv0) {
  std::error_code ec;
#ifdef _WIN32
  std::wstring name(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  // A length equal to the buffer size means the name was cut short, so argv0 is used instead.
  if (length > 0 && length < name.size()) {
    name.resize(length);
    return fs::path(name).parent_path();
  }
#else
  // /proc/self/exe leads to the running file whatever argv0 says; where it cannot be read or is
  // not absolute, argv0 is used.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) {
    return self.parent_path();
  }
#endif
  const fs::path started = fs::absolute(argv0 != nullptr ? argv0 : "", ec);
  return ec ? fs::current_path(ec) : started.parent_path();
}

} // namespace vendrimoor
