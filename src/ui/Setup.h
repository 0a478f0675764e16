#pragma once

// The Setup window: the game's base directory, the archiver's directory and the author's
// data for the readme, kept in the settings file.

#include "engine/GameLocation.h"
#include "state/WizardState.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendrimoor {

class DirectoryList;
class DriveList;

class Setup : public QDialog {
  Q_OBJECT

public:
  explicit Setup(WizardState& state, QWidget* parent = nullptr);

  // Shows the stored settings when the settings file exists; decides cfgExists.
  void load();

  // 1 when the settings file was found as the window loaded, else 0.
  std::int16_t cfgExists() const { return cfgExists_; }

  // Esc: the same as "Cancel".
  void reject() override;

  // The home directory and the usual places of games, which pair the chosen game directory
  // with the other one the engine reads ($HOME and KnownGames() unless set).
  void setGamePlaces(std::filesystem::path home, std::vector<KnownGame> games);

protected:
  // The close box only closes: nothing is saved and no other window opens.
  void closeEvent(QCloseEvent* event) override;

private:
  enum class Unpacked { NotAsked, Done, Stay };

  void okClicked();
  void cancelClicked();
  // When the chosen directory has no unpacked player models but the game's archives hold
  // them: offers to unpack them there, or, when it cannot be written, the user's own game
  // directory.
  Unpacked offerUnpack(const std::filesystem::path& baseDir);
  void offerUserDirectory(const std::filesystem::path& baseDir, const GameLocation& location);
  // Says under the game directory list where the player models of the open directory's game
  // are: unpacked there, or in which of the game's archives.
  void showGameHint();
  // The archives of the game of baseDir that hold its player models, as "a, b and c".
  QString playerModelArchives(const std::filesystem::path& baseDir) const;

  WizardState& state_;
  std::int16_t cfgExists_ = 0;
  std::filesystem::path home_;
  std::vector<KnownGame> games_;
  DriveList* Drive1;
  DirectoryList* Dir1;
  QLabel* GameHint;
  bool hintPending_ = false;
  DriveList* Drive2;
  DirectoryList* Dir2;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QPushButton* Command1;
  QPushButton* Command2;
};

// Creates the Setup window, shows it modeless and runs its load.
Setup* ShowSetup(WizardState& state);

} // namespace vendrimoor
