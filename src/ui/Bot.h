#pragma once

// The bot window: gender, rail colour and nineteen sliders turn the finished skin into a
// computer-controlled opponent.

#include "state/WizardState.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vendrimoor {

class LoSlider;

class Bot : public QDialog {
  Q_OBJECT

public:
  // botFlag is the completion window's hidden bot flag: Accept ticks it, Cancel unticks it.
  Bot(WizardState& state, QCheckBox& botFlag, QWidget* parent = nullptr);

  // Every slider at 0, every value label "0", the gender "male".
  void load();

  // Every way out: Accept, Cancel, Esc and the close box.
  void done(int result) override;

private:
  void acceptClicked();
  void cancelClicked();
  std::string checkedGender() const;
  std::int16_t railColour() const;

  WizardState& state_;
  QCheckBox& botFlag_;
  std::string botsex;
  bool failedAccept_ = false;
  std::array<QRadioButton*, 3> sexOptions_{};
  std::array<LoSlider*, 19> sliders_{};
  std::array<QLabel*, 19> valueLabels_{};
  std::array<QRadioButton*, 8> railOptions_{};
};

// Shows the bot window modal over parent and returns when it has closed; true when the
// user accepted it and the bot files were written.
bool ShowBot(WizardState& state, QCheckBox& botFlag, QWidget* parent);

} // namespace vendrimoor
