#pragma once

// The last word of "Create": which files were written where, with buttons that open their
// folders, before the wizard ends or goes on to another skin.

#include "state/WizardState.h"

#include <QDialog>

#include <filesystem>
#include <vector>

namespace vendrimoor {

// What "Create" wrote, and the archive it started.
struct CreatedFiles {
  std::vector<std::filesystem::path> Skin;    // the .skin files, the icon and the readme
  std::vector<std::filesystem::path> Bot;     // the bot's five files; empty without a bot
  std::filesystem::path Archive;              // empty when no archive was asked for
  bool AddedToArchive = false;                // added to an existing archive, not a new one
};

// The files of the skin as "Create" leaves them: every part's .skin file, the icon, the
// readme when one was written, the bot's files when the bot flag is set, and the archive.
CreatedFiles ListCreatedFiles(const WizardState& state, bool readme, bool bot, bool archive,
                              bool addToExisting);

class Summary : public QDialog {
  Q_OBJECT

public:
  Summary(const WizardState& state, const CreatedFiles& files, QWidget* parent = nullptr);

  QString text() const;

private:
  QString text_;
};

} // namespace vendrimoor
