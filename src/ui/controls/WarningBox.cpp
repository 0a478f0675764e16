/*
 * Shows modal Qt message boxes built on the stack; exec runs each box's own event loop and returns
 * once the user answers. ShowFileError builds its text from a FileError for ShowWarning.
 */
#include "ui/controls/WarningBox.h"

#include "ui/controls/Conversions.h"

#include <QMessageBox>

namespace vendrimoor {

void ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("WarningBox"));
  box.exec();
}

void ShowFileError(QWidget* parent, const FileError& error) {
  ShowWarning(parent, QStringLiteral("File error"),
              QStringLiteral("The file %1 could not be used: %2.")
                  .arg(PathText(error.path()), FromBytes(error.reason())));
}

bool AskReplace(QWidget* parent, const QString& title, const std::filesystem::path& path) {
  QMessageBox box(QMessageBox::Question, title,
                  QStringLiteral("%1 exists. Replace it?").arg(PathText(path)),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

} // namespace vendrimoor
