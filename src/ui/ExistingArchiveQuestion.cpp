/*
 * Builds the modal question asked before a new archive replaces an existing one, and decides
 * whether to ask at all. AskAboutExistingArchive looks at the archive first and returns Replace
 * without showing anything when there is none or when nothing would be lost. Otherwise the dialog
 * lists the files that would be dropped, or says the archive cannot be read. It offers Replace,
 * Keep them (only for a readable archive) and Cancel. Each button ends the dialog with its Answer
 * value, and exec's result is read as that Answer.
 */
#include "ui/ExistingArchiveQuestion.h"

#include "ui/controls/Conversions.h"
#include "ui/controls/WindowKeys.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrimoor {

ExistingArchiveQuestion::ExistingArchiveQuestion(const ExistingArchive& existing, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ExistingArchive"));
  setWindowTitle(QStringLiteral("Existing PK3 file"));
  setModal(true);

  const QString archive = PathText(existing.Path);
  // An unreadable archive is described by its reason instead of a list of entries, and cannot be
  // kept.
  const bool unreadable = !existing.Unreadable.empty();
  const auto count = static_cast<int>(existing.Dropped.size());
  Heading = new QLabel(this);
  Heading->setObjectName(QStringLiteral("Heading"));
  Heading->setWordWrap(true);
  Heading->setTextFormat(Qt::PlainText);
  if (unreadable) {
    Heading->setText(QStringLiteral("%1 exists and cannot be read as an archive (%2). Replacing "
                                    "it drops whatever it holds.")
                         .arg(archive, FromBytes(existing.Unreadable)));
  } else {
    // The wording follows the count. For example, 1 gives "holds a file ... drops it:", and 3
    // gives "holds 3 files ... drops them:".
    Heading->setText(QStringLiteral("%1 exists and holds %2 that the new archive would not hold. "
                                    "Replacing it drops %3:")
                         .arg(archive,
                              count == 1 ? QStringLiteral("a file") : QStringLiteral("%1 files").arg(count),
                              count == 1 ? QStringLiteral("it") : QStringLiteral("them")));
  }

  DroppedList = new QListWidget(this);
  DroppedList->setObjectName(QStringLiteral("DroppedList"));
  DroppedList->setAccessibleName(QStringLiteral("Files the new archive would drop"));
  for (const std::string& entry : existing.Dropped) {
    DroppedList->addItem(FromBytes(entry));
  }
  // The list is filled either way but shown only for a readable archive.
  DroppedList->setVisible(!unreadable);
  if (DroppedList->count() > 0) {
    DroppedList->setCurrentRow(0);
  }
  Heading->setBuddy(DroppedList);

  auto* Question = new QLabel(
      unreadable ? QStringLiteral("Replace: make the archive anew with the skin's files.  "
                                  "Cancel: make no archive now.")
                 : QStringLiteral("Replace: make the archive anew with the skin's files only.  "
                                  "Keep them: add the skin's files to the archive and keep "
                                  "the others.  Cancel: make no archive now."),
      this);
  Question->setObjectName(QStringLiteral("Question"));
  Question->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  // The destructive role only places and styles the button; the dialog result comes from the
  // clicked handler below.
  ReplaceButton = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::DestructiveRole);
  ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
  // An archive that cannot be read cannot be added to.
  if (!unreadable) {
    KeepButton = buttons->addButton(QStringLiteral("&Keep them"), QDialogButtonBox::AcceptRole);
    KeepButton->setObjectName(QStringLiteral("KeepButton"));
  }
  CancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Enter loses nothing: it keeps the files, or with an unreadable archive cancels.
  (unreadable ? CancelButton : KeepButton)->setDefault(true);
  for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
    // Accessible names are the captions without the mnemonic marker, for example "&Keep them"
    // becomes "Keep them".
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addWidget(DroppedList, 1);
  layout->addWidget(Question);
  layout->addWidget(buttons);
  resize(TwipsToPixels(7500), TwipsToPixels(4500));

  PressFocusedButtonOnEnter(this);
  PressOnEscape(this, CancelButton);
  // Without a visible list or Keep button, only Cancel and Replace take focus, and Cancel comes
  // first.
  if (unreadable) {
    SetTabOrder({CancelButton, ReplaceButton});
  } else {
    SetTabOrder({DroppedList, KeepButton, ReplaceButton, CancelButton});
  }

  // Each button ends the dialog with its own Answer. Cancel is 0, the same as QDialog::Rejected,
  // so Esc and the close box also answer Cancel.
  connect(ReplaceButton, &QPushButton::clicked, this, [this] { done(Replace); });
  if (KeepButton != nullptr) {
    connect(KeepButton, &QPushButton::clicked, this, [this] { done(Keep); });
  }
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(Cancel); });
}

ExistingArchiveQuestion::Answer AskAboutExistingArchive(QWidget* parent, const WizardState& state,
                                                        bool botFlag, bool readmeFlag) {
  const ExistingArchive existing = LookAtExistingArchive(state, botFlag, readmeFlag);
  // A readable archive whose entries would all be written again loses nothing, so it is replaced
  // without asking.
  if (!existing.Exists || (existing.Unreadable.empty() && existing.Dropped.empty())) {
    return ExistingArchiveQuestion::Replace;
  }
  ExistingArchiveQuestion question(existing, parent);
  return static_cast<ExistingArchiveQuestion::Answer>(question.exec());
}

} // namespace vendrimoor
