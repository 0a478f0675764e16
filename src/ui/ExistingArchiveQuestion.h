#pragma once

// The question "Create PK3" asks before it makes anew an archive that holds files the new
// one would not: replace it and drop them, keep them (add the skin's files to it), or make
// no archive now.

#include "pack/ArchiveDrops.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace vendrimoor {

class ExistingArchiveQuestion : public QDialog {
  Q_OBJECT

public:
  enum Answer { Cancel = 0, Replace = 1, Keep = 2 };

  // existing: what it found (exists, with entries to drop or unreadable).
  ExistingArchiveQuestion(const ExistingArchive& existing, QWidget* parent = nullptr);

private:
  QLabel* Heading;
  QListWidget* DroppedList;
  QPushButton* ReplaceButton;
  QPushButton* KeepButton = nullptr; // only for an archive that can be read
  QPushButton* CancelButton;
};

// What to do about the archive NewArchiveName before "Create PK3" makes it: Replace (make it
// anew) when there is none or it would lose nothing, else the painter's answer.
ExistingArchiveQuestion::Answer AskAboutExistingArchive(QWidget* parent, const WizardState& state,
                                                        bool botFlag, bool readmeFlag);

} // namespace vendrimoor
