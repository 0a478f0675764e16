/*
 * Shows the result of a skin check in a dialog with a heading, a list and buttons. build lays out
 * the widgets once, and the buttons depend on the purpose: Close alone for a report, or Create and
 * Back with a question label before an archive is made. showFindings and showCannotCheck each
 * refill the same widgets, so the report can be rewritten in place when the check runs again.
 * showHeading sets the heading and, when there is a question, which button Enter presses.
 */
#include "ui/CheckReport.h"

#include "ui/controls/Conversions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrimoor {

namespace {

// Strings from the check are byte strings, decoded in the local 8-bit encoding; passing the size
// keeps every byte, not just those up to a NUL.
QString Text(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// build must run before showFindings, because the show methods write into the widgets build
// creates.
CheckReport::CheckReport(const std::vector<Finding>& findings,
                         const std::vector<std::string>& judgedFiles, Purpose purpose,
                         QWidget* parent)
    : QDialog(parent) {
  build(purpose);
  showFindings(findings, judgedFiles);
}

CheckReport::CheckReport(const QString& cannotCheck, Purpose purpose, QWidget* parent)
    : QDialog(parent) {
  build(purpose);
  showCannotCheck(cannotCheck);
}

void CheckReport::showFindings(const std::vector<Finding>& findings,
                               const std::vector<std::string>& judgedFiles) {
  // Errors choose both the wording and, through showHeading, making Back the default button.
  const bool errors = HasErrors(findings);
  QString heading;
  QString question;
  if (errors) {
    heading = QStringLiteral("The game will not load this skin as painted:");
    question = QStringLiteral("Create the archive anyway?");
  } else if (!findings.empty()) {
    heading = QStringLiteral("The game will load this skin, but not quite as painted:");
    question = QStringLiteral("Create the archive as it is?");
  } else {
    heading = QStringLiteral("The skin checks clean: the game will load it as painted.");
  }
  showHeading(heading, question, errors);
  // The list is cleared first so a fresh check replaces the lines of the last one instead of
  // adding to them.
  Findings->clear();
  Findings->setAccessibleName(QStringLiteral("Findings"));
  // Hidden first; only a clean check with judged files shows it again below.
  FilesLabel->hide();
  for (const Finding& finding : findings) {
    const QString level =
        finding.Level == Severity::Error ? QStringLiteral("Error") : QStringLiteral("Warning");
    addLine(level + QStringLiteral(": ") + Text(finding.File) + QStringLiteral(": ") +
            Text(finding.Sentence));
  }
  // A clean report says what it vouches for: the files the check read.
  if (findings.empty()) {
    for (const std::string& file : judgedFiles) {
      addLine(Text(file));
    }
    Findings->setAccessibleName(QStringLiteral("Files checked"));
    FilesLabel->setVisible(!judgedFiles.empty());
  }
  // An empty list is hidden, and a filled one starts with its first line selected so the keyboard
  // and screen readers land on it.
  Findings->setVisible(Findings->count() > 0);
  if (Findings->count() > 0) {
    Findings->setCurrentRow(0);
  }
}

// A check that could not run counts as an error, so Back becomes the default button and Enter
// cannot create blindly.
void CheckReport::showCannotCheck(const QString& cannotCheck) {
  showHeading(QStringLiteral("The skin could not be checked: ") + cannotCheck,
              QStringLiteral("Create the archive without a check?"), true);
  Findings->clear();
  FilesLabel->hide();
  Findings->hide();
}

void CheckReport::showHeading(const QString& heading, const QString& question, bool errors) {
  Heading->setText(heading);
  // Question exists only for the BeforeCreate purpose; in a plain report only the heading changes,
  // and the question and default button are left alone.
  if (Question) {
    Question->setText(question);
    // With errors, Enter goes back; with warnings only, it creates.
    (errors ? BackButton : CreateButton)->setDefault(true);
    (errors ? CreateButton : BackButton)->setDefault(false);
  }
}

// The list takes ownership of the item; the accessible text is set to the same words so screen
// readers read the full line.
void CheckReport::addLine(const QString& text) {
  auto* item = new QListWidgetItem(text, Findings);
  item->setData(Qt::AccessibleTextRole, text);
}

void CheckReport::build(Purpose purpose) {
  setObjectName(QStringLiteral("CheckReport"));
  setWindowTitle(QStringLiteral("Skin check"));
  setModal(true);
  UseDesignFont(this);

  Heading = new QLabel(this);
  Heading->setObjectName(QStringLiteral("Heading"));
  Heading->setWordWrap(true);

  Findings = new QListWidget(this);
  Findings->setObjectName(QStringLiteral("Findings"));
  Findings->setWordWrap(true);
  Findings->setTextElideMode(Qt::ElideNone);
  Findings->setAccessibleName(QStringLiteral("Findings"));
  // Both labels point at the list, so their text names it for accessibility and a mnemonic would
  // move focus to it.
  Heading->setBuddy(Findings);

  FilesLabel = new QLabel(QStringLiteral("Files checked:"), this);
  FilesLabel->setObjectName(QStringLiteral("FilesLabel"));
  FilesLabel->setBuddy(Findings);
  FilesLabel->hide();

  auto* buttons = new QDialogButtonBox(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading);
  layout->addWidget(FilesLabel);
  layout->addWidget(Findings, 1);
  // Only BeforeCreate makes Question, CreateButton and BackButton; in a report they stay nullptr
  // and only CloseButton exists.
  if (purpose == Purpose::BeforeCreate) {
    Question = new QLabel(this);
    Question->setObjectName(QStringLiteral("Question"));
    Question->setWordWrap(true);
    layout->addWidget(Question);
    CreateButton = buttons->addButton(QStringLiteral("Create"), QDialogButtonBox::AcceptRole);
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    BackButton = buttons->addButton(QStringLiteral("Back"), QDialogButtonBox::RejectRole);
    BackButton->setObjectName(QStringLiteral("BackButton"));
  } else {
    CloseButton = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
  }
  layout->addWidget(buttons);
  // Create carries AcceptRole and Back and Close carry RejectRole, so exec returns Accepted only
  // through Create.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(TwipsToPixels(7500), TwipsToPixels(4500));
}

} // namespace vendrimoor
