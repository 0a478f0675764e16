/*
 * Opens a picture in an image editor and lets the user choose that editor's command. Both
 * functions read the preferences kept with the wizard's state first and give up, returning false,
 * when Guarded reports that the read failed. EditPicture either hands the file to the desktop or
 * starts the stored command with the picture as its last argument, without waiting for it.
 * ChooseEditor asks for the command, with the stored one as the starting text, and writes it back.
 */
#include "ui/EditPicture.h"

#include "platform/Process.h"
#include "settings/Preferences.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/WarningBox.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QUrl>

namespace vendrimoor {

namespace fs = std::filesystem;

bool EditPicture(const WizardState& state, const fs::path& picture, QWidget* parent) {
  const QString title = QStringLiteral("Edit picture");
  Preferences preferences;
  // A failed read returns false at once, so no editor starts on an unread preference.
  if (!Guarded(parent, [&] { preferences = ReadPreferences(state); })) {
    return false;
  }
  const std::vector<std::string> command = EditorCommand(preferences);
  // An empty command means the desktop's default application for the file's type.
  if (command.empty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(picture)))) {
      ShowWarning(parent, title,
                  QStringLiteral("The desktop has no application for %1. Choose an editor with "
                                 "\"Editor...\" (for example gimp or krita).")
                      .arg(PathText(picture)));
      return false;
    }
    return true;
  }
  // The first word is the program and the rest its arguments, with the picture's path added last.
  // For example, a command of just "krita" gives the argument list [picture].
  std::vector<std::string> arguments(command.begin() + 1, command.end());
  arguments.push_back(picture.string());
  // The editor starts in the picture's own folder and is not waited for; Guarded turns a failure
  // to start into false.
  return Guarded(parent, [&] { StartDetached(command.front(), arguments, picture.parent_path()); });
}

bool ChooseEditor(const WizardState& state, QWidget* parent) {
  Preferences preferences;
  if (!Guarded(parent, [&] { preferences = ReadPreferences(state); })) {
    return false;
  }
  bool ok = false;
  // The stored command is decoded from bytes to fill the box, so the user edits what is kept.
  const QString command = QInputDialog::getText(
      parent, QStringLiteral("Image editor"),
      QStringLiteral("The command that opens a picture in your image editor (for example gimp "
                     "or krita); the picture is added at its end. Leave it empty for the "
                     "desktop's default application."),
      QLineEdit::Normal, FromBytes(preferences.get("editor")), &ok);
  // A cancelled dialog keeps the old command and reports false.
  if (!ok) {
    return false;
  }
  // Surrounding blanks are trimmed, so a command of only blanks is stored empty and later means
  // the desktop default.
  preferences.set("editor", ToBytes(command.trimmed()));
  return Guarded(parent, [&] { WritePreferences(state, preferences); });
}

} // namespace vendrimoor
