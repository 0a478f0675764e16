#pragma once

// The skin check's report: what the game will make of the skin, one finding a line, or when
// the check finds nothing, the files it judged. Shown by "Check skin" with a Close button,
// and by "Create" before an archive is made, with "Create" and "Back". A check made again
// (a picture saved meanwhile) replaces what it shows.

#include "check/SkinCheck.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vendrimoor {

class CheckReport : public QDialog {
  Q_OBJECT

public:
  enum class Purpose {
    Report,       // "Close"
    BeforeCreate, // "Create" (accepts) and "Back" (rejects)
  };

  // The findings of a check that ran, and the files it read (listed when it found nothing).
  CheckReport(const std::vector<Finding>& findings, const std::vector<std::string>& judgedFiles,
              Purpose purpose, QWidget* parent = nullptr);
  // A check that could not be made, and why.
  CheckReport(const QString& cannotCheck, Purpose purpose, QWidget* parent = nullptr);

  // What another check found, or why it could not be made.
  void showFindings(const std::vector<Finding>& findings,
                    const std::vector<std::string>& judgedFiles);
  void showCannotCheck(const QString& cannotCheck);

private:
  void build(Purpose purpose);
  void showHeading(const QString& heading, const QString& question, bool errors);

  void addLine(const QString& text);

  QLabel* Heading = nullptr;
  QLabel* FilesLabel = nullptr; // "Files checked:", over the list when it holds the files
  QListWidget* Findings = nullptr;
  QLabel* Question = nullptr;
  QPushButton* CreateButton = nullptr;
  QPushButton* BackButton = nullptr;
  QPushButton* CloseButton = nullptr;
};

} // namespace vendrimoor
