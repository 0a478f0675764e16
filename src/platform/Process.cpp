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

} // namespace vendrimoor
