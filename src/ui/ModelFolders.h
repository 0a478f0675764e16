#pragma once

// What model selection needs to know of the folders below the players directory: which hold
// a model the game can load (lower.md3, upper.md3 and head.md3, loose or in the game's
// archives), and for a model without a description, the offer to describe it on the spot.

#include "engine/GameFiles.h"
#include "state/WizardState.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace vendrimoor {

class ModelFolders : public QObject {
  Q_OBJECT

public:
  // The game of BaseDir as the engine sees it; its files are read on first use.
  ModelFolders(const WizardState& state, QObject* parent);
  ~ModelFolders() override;

  // Why the folder of model holds no model the game can load, as "lower.md3 and head.md3
  // missing"; "" when the game finds all three parts (or its files cannot be read at all,
  // so nothing can be said).
  QString missingParts(const std::string& model);

  // The model selection's box for a model without a description: "Error encountered while
  // trying to open " + ModelConfigPath, titled "Model config file not found", and when the
  // game has the model's default skins, the button "Describe this model", which writes the
  // description from them (and points ModelConfigPath at it). True when the description is
  // there afterwards.
  bool offerToDescribe(QWidget* parent, WizardState& state);

private:
  const GameFiles* game();

  const WizardState& state_;
  std::unique_ptr<GameFiles> game_;
  bool opened_ = false;
};

} // namespace vendrimoor
