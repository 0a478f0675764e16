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

} // namespace vendrimoor
