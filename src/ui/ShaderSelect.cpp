/*
 * A modal dialog that lists the shader scripts, then the lines in the chosen script that belong to
 * the current model. Choosing a script fills the shader list. Selecting a line sets
 * state_.ShaderImage at once. OK records the script file in the state's table and accepts, keeping
 * that image. Cancel clears ShaderImage, while the close box leaves whatever the last selection
 * set.
 */
#include "ui/ShaderSelect.h"

#include "skin/ShaderLookup.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace vendrimoor {

namespace {

// The line's bytes as read, so the image name is derived from them unchanged.
constexpr int LineRole = Qt::UserRole;

} // namespace

ShaderSelect::ShaderSelect(WizardState& state, QWidget* parent)
  : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("ShaderSelect"));
  setWindowTitle(QStringLiteral("Shader selection"));
  setModal(true);

  auto* Label1 = new QLabel(QStringLiteral(
      "Use the file list box to select the shader file you wish to use, and the list box to "
      "select the individual shader you wish to apply."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);

  File1 = new FileList;
  File1->setObjectName(QStringLiteral("File1"));
  File1->setPattern(QStringLiteral("*.shader"));
  List1 = new QListWidget;
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);

  OkButton = new QPushButton(QStringLiteral("OK"));
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));

  auto* lists = new QHBoxLayout;
  lists->addWidget(File1, 1);
  lists->addWidget(List1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CancelButton);
  buttons->addWidget(OkButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);
  resize(600, 360);

  // The instructions name both lists; each gets a short name of its own.
  File1->setAccessibleName(QStringLiteral("Shader files"));
  List1->setAccessibleName(QStringLiteral("Shaders"));
  File1->setAccessibleDescription(Label1->text());
  List1->setAccessibleDescription(Label1->text());
  PressFocusedButtonOnEnter(this);
  // Esc is Cancel; the close box keeps the image name as it is.
  PressOnEscape(this, CancelButton);
  SetTabOrder({File1, List1, CancelButton, OkButton});

  connect(File1, &FileList::fileChosen, this, &ShaderSelect::chooseShaderFile);
  connect(List1, &QListWidget::itemSelectionChanged, this, &ShaderSelect::shaderLineChosen);
  connect(OkButton, &QPushButton::clicked, this, &ShaderSelect::okClicked);
  connect(CancelButton, &QPushButton::clicked, this, &ShaderSelect::cancelClicked);
}

void ShaderSelect::load() {
  // A missing scripts directory lists nothing.
  File1->setDirectory(PathText(ShaderDirectory(state_)));
  // The shader list is emptied here as well, so nothing from an earlier script stays selectable.
  List1->clear();
}

void ShaderSelect::chooseShaderFile(const QString& name) {
  List1->clear();
  std::vector<std::string> lines;
  // If the script cannot be read, the list stays empty, since it was cleared above.
  if (!Guarded(this, [&] {
        lines = ShaderLinesForModel(ShaderDirectory(state_) / PathFromText(name), state_.ModelName);
      })) {
    return;
  }
  for (const auto& line : lines) {
    auto* item = new QListWidgetItem(FromBytes(line), List1);
    item->setData(LineRole, QByteArray::fromStdString(line));
  }
}

// Clearing the list changes the selection with nothing selected. The early return then keeps the
// ShaderImage from the last real choice.
void ShaderSelect::shaderLineChosen() {
  const auto selected = List1->selectedItems();
  if (selected.isEmpty()) {
    return;
  }
  // The image name is derived from the stored raw bytes of the line, not from its displayed text.
  state_.ShaderImage =
      ShaderImageFromLine(selected.first()->data(LineRole).toByteArray().toStdString(),
                          state_.ModelName);
}

void ShaderSelect::okClicked() {
  const std::string name = ToBytes(File1->fileName());
  // RecordShaderFile returns false when all TableSize entries are taken. The dialog still accepts,
  // so the chosen image is kept even though the file is not added.
  if (!RecordShaderFile(state_, name)) {
    ShowWarning(this, QStringLiteral("Too many shader files"),
                QStringLiteral("All %1 entries for shader files are in use, so %2 is not added "
                               "to the archive list.")
                    .arg(TableSize)
                    .arg(FromBytes(name)));
  }
  accept();
}

void ShaderSelect::cancelClicked() {
  // The selection wrote ShaderImage as it happened, so Cancel must undo it. This calls
  // QDialog::reject directly, not through an override.
  state_.ShaderImage.clear();
  QDialog::reject();
}

} // namespace vendrimoor
