#pragma once

// Part of model selection: the chosen model's existing skins, any of which can be opened to
// change it, and the checks made on "Next >>" before a skin's files can be replaced.

#include "engine/GameSource.h"
#include "state/WizardState.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vendrimoor {

class SkinChooser : public QWidget {
  Q_OBJECT

public:
  explicit SkinChooser(WizardState& state, QWidget* parent = nullptr);

  // Lists the skins of the wizard's model (none while no model is chosen) and forgets a
  // skin opened for another model.
  void showModel();

  // The skin opened to start from; "" when none is.
  const std::string& opened() const { return opened_; }

  // Opens the highlighted skin: its name goes into the name box, and "Next >>" fills the
  // image slots from it.
  void openHighlighted();

  // Before the image selection opens for SkinName: refuses a name the game ships a skin of
  // for the model, asks before the files of an existing skin can be replaced (the painter may
  // open it instead), and fills the slots from the opened skin. False when the skin is not
  // to go on; the user has been told why.
  bool prepareSkin();

  QListWidget* list() const { return SkinList; }
  QPushButton* openButton() const { return OpenSkin; }

signals:
  // A skin was opened; its name belongs in the name box.
  void skinOpened(const QString& name);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const GameSource* game();
  void showOpened();

  WizardState& state_;
  std::optional<GameSource> game_;
  std::string gameBase_;
  std::string model_;
  std::string opened_;
  QString openedPlace_;
  QLabel* SkinLabel;
  QListWidget* SkinList;
  QPushButton* OpenSkin;
  QLabel* OpenedNote;
};

} // namespace vendrimoor
