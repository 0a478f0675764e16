#pragma once

// The shader dialog: a shader script of the game, then one of the model's shaders in it; the
// image for the current slot is named after that shader.

#include "state/WizardState.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vendrimoor {

class FileList;

class ShaderSelect : public QDialog {
  Q_OBJECT

public:
  explicit ShaderSelect(WizardState& state, QWidget* parent = nullptr);

  // Lists the shader scripts; the shader list starts empty. ShaderImage is kept.
  void load();

  // Fills the shader list with the model's shader lines of the named script.
  void chooseShaderFile(const QString& name);

private:
  void shaderLineChosen();
  void okClicked();
  void cancelClicked();

  WizardState& state_;
  FileList* File1;
  QListWidget* List1;
  QPushButton* OkButton;
  QPushButton* CancelButton;
};

} // namespace vendrimoor
