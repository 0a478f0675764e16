#pragma once

// The "Model view" window: the chosen model wearing the skin as chosen so far, as the game
// assembles and skins it, in the game mode chosen (free for all, or a team game on the red or
// the blue team, which shows the team's variant). Every filled image slot shows its picture;
// every other surface the model's own skin for the mode. It follows each new choice while it is open, plays the
// standing, running and attacking animations at the model's rates, and saves the skin's
// icon or the paint templates of the images the model uses.

#include "engine/GameSource.h"
#include "engine/PlayerScene.h"
#include "engine/Team.h"
#include "state/WizardState.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace vendrimoor {

class FileWatch;
struct ViewGame;
class ModelViewport;

class ModelView : public QWidget {
  Q_OBJECT

public:
  explicit ModelView(WizardState& state, QWidget* parent = nullptr);
  ~ModelView() override;

  // Reads the model again when the wizard's model changed, and always the skin as chosen
  // so far. A model that cannot be read leaves the view empty with the reason shown.
  void reload();

  // Renders the head from the front into icon_<skin>.tga in the model directory (for a team
  // shown, the team's icon <skin>/icon_<team>.tga) and
  // selects it in the completion window, when that is open. An icon already there is
  // replaced only when the painter answers Yes to the question that names it. False when
  // nothing was saved.
  bool saveIcon();

  // Writes the paint templates of the images the model uses, beside the images.
  bool exportTemplates();

  // The game mode shown: free for all, or a team game on the red or the blue team. A team
  // shows the skin's variant for it as chosen so far or, without one, what the game finds
  // for the team.
  GameTeam team() const;
  void setTeam(GameTeam team);

  ModelViewport* viewport() const { return viewport_; }
  QString statusText() const;
  const PlayerScene* scene() const { return scene_ ? &*scene_ : nullptr; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  PartSkins skinsSoFar(const GameSource& game, std::vector<std::string>& notes) const;
  void showStatus(const QStringList& lines);
  // Follows the loose picture files the scene draws, to show them again once saved.
  void watchPictures();

  WizardState& state_;
  std::optional<PlayerScene> scene_;
  std::shared_ptr<const ViewGame> game_; // taken again when the game directory changes
  std::string loadedModel_;
  std::string loadedBase_;
  ModelViewport* viewport_;
  QComboBox* animation_;
  QComboBox* team_;
  QPushButton* pause_;
  QPushButton* icon_;
  QPushButton* templates_;
  QPushButton* reload_;
  QPushButton* edit_;
  std::vector<std::filesystem::path> pictures_; // the loose pictures the model wears
  FileWatch* watch_;
  QLabel* status_;
};

// Opens the window (the one closed before, when there is one), or brings the open one to
// the front, and reloads it. Where the display offers no OpenGL it says so and returns
// nullptr.
ModelView* ShowModelView(WizardState& state);

// Reloads the open window after a choice; does nothing when none is open.
void UpdateModelView();

} // namespace vendrimoor
