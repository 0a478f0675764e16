#pragma once

// The wizard's warning box: the warning icon, one OK button, the given title and text.

#include "platform/FileError.h"

#include <QString>

#include <exception>
#include <filesystem>

class QWidget;

namespace vendrimoor {

// Shows the box modal over parent and returns when the user has pressed OK.
void ShowWarning(QWidget* parent, const QString& title, const QString& text);

// A failed file operation, named with its file and the system's reason.
void ShowFileError(QWidget* parent, const FileError& error);

// Asks whether the file at path may be replaced: "PATH exists. Replace it?". No is the
// default and Esc's answer, so a hasty Enter keeps the file.
bool AskReplace(QWidget* parent, const QString& title, const std::filesystem::path& path);

// Runs action; an error it throws is shown in a warning box instead of leaving the caller.
// True when the action ran through.
template <typename Action>
bool Guarded(QWidget* parent, Action&& action) {
  try {
    action();
    return true;
  } catch (const FileError& error) {
    ShowFileError(parent, error);
  } catch (const std::exception& error) {
    ShowWarning(parent, QStringLiteral("Error"), QString::fromLocal8Bit(error.what()));
  }
  return false;
}

} // namespace vendrimoor
