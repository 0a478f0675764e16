#pragma once

// Two things the completion window does for a skin besides making it: "Try in game" starts
// the real game client with the player wearing the skin, and "Showcase picture" writes the
// picture skin sites show of it.

#include "state/WizardState.h"

#include <QObject>
#include <QProcess>

#include <filesystem>

class QWidget;

namespace vendrimoor {

// The game client started for the skin; one at a time.
class GameTrial : public QObject {
  Q_OBJECT

public:
  explicit GameTrial(QObject* parent = nullptr);

  // Starts the client (the first one FindGameClients finds) on a small map with the player
  // in the skin; for a skin with team variants, in the mode the painter picks (free for all,
  // or a team game on a team that has its variant). While one runs, says how to see changed
  // pictures in it instead. Says why, in a box over parent, when no client is found or the
  // game will not show the skin.
  void start(const WizardState& state, QWidget* parent);

  bool running() const { return client_.state() != QProcess::NotRunning; }
  QProcess& client() { return client_; }

private:
  QProcess client_;
};

// Writes BaseDir/showcase-<model>-<skin>.png (beside the archive "Create" makes): the skin
// from the front, the side and the back, the icon (icon, or the skin's icon file when
// empty), the skin's name and the author's. Asks before replacing one. Returns the file
// written; empty when nothing was written (the reason shown over parent).
std::filesystem::path SaveShowcasePicture(const WizardState& state, const std::filesystem::path& icon,
                                          QWidget* parent);

} // namespace vendrimoor
