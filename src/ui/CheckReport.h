#pragma once

// The skin check's report: what the game will make of the skin, one finding a line. Shown
// by "Check skin" with a Close button, and by "Create" before an archive is made, with
// "Create" and "Back".

#include "check/SkinCheck.h"

#include <QDialog>
#include <QString>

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

  // The findings of a check that ran.
  CheckReport(const std::vector<Finding>& findings, Purpose purpose, QWidget* parent = nullptr);
  // A check that could not be made, and why.
  CheckReport(const QString& cannotCheck, Purpose purpose, QWidget* parent = nullptr);

private:
  void build(const QString& heading, const QString& question, bool errors, Purpose purpose);

  QLabel* Heading = nullptr;
  QListWidget* Findings = nullptr;
  QLabel* Question = nullptr;
  QPushButton* CreateButton = nullptr;
  QPushButton* BackButton = nullptr;
  QPushButton* CloseButton = nullptr;
};

} // namespace vendrimoor
