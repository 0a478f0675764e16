/*
 * Builds the modal bot dialog and turns its choices into bot files. The constructor lays out three
 * gender options, eight rail colour options and nineteen sliders from the fixed tables below,
 * links each slider to its value label, and then calls load to reset every slider. Accept reads
 * the checked gender, the checked rail colour and the slider positions. It splits the positions at
 * AttributeRows into attributes and weapons, builds a profile and writes it. acceptClicked,
 * cancelClicked and done tick or untick the completion window's hidden bot flag as the dialog
 * closes.
 */
#include "ui/Bot.h"

#include "bot/BotFiles.h"
#include "bot/BotProfile.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/LoSlider.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vendrimoor {

namespace {

// One slider row: the caption shown beside the slider, and the object name given to the label that
// echoes its value.
struct SliderRow {
  const char* caption;
  const char* valueLabel;
};

// The ten basic attributes, then the nine weapons, in the order MakeBotProfile takes them.
constexpr SliderRow Rows[19] = {
  {"Attack Skill", "Label5"},      {"Aiming Skill", "Label6"},   {"Aiming Accuracy", "Label7"},
  {"Reaction Time", "Label15"},    {"Jumper", "Label16"},        {"Aggressiveness", "Label17"},
  {"Alertness", "Label18"},        {"Croucher", "Label19"},      {"Weapon Jump", "Label20"},
  {"Grapple", "Label21"},          {"Gauntlet", "Label31"},      {"Machinegun", "Label32"},
  {"Shotgun", "Label33"},          {"Grenade Launcher", "Label34"},
  {"Rocket Launcher", "Label35"},  {"Rail Gun", "Label36"},      {"Lightning Gun", "Label37"},
  {"Plasma Gun", "Label38"},       {"BFG 10K", "Label39"},
};
// Rows before this index fill the attributes frame and the attributes array; the remaining nine
// fill the weapons frame and array.
constexpr int AttributeRows = 10;

struct Gender {
  const char* caption;
  const char* word;
};
// Indexed like sexOptions_: checkedGender returns the word of the checked option, so the order
// here must match the order the options are made in.
constexpr Gender Genders[3] = {{"Male", "male"}, {"Female", "female"}, {"It", "it"}};

// Indexed like railOptions_; the checked index is the rail colour number handed to MakeBotProfile,
// from 0 for White.
constexpr const char* RailCaptions[8] = {"White", "Blue", "Green", "Cyan",
                                         "Red",   "Magenta", "Yellow", ""};

// Row geometry inside a frame, in twips: caption, slider 1800 wide, value label.
constexpr int RowTop = 330;
constexpr int RowHeight = 450;
constexpr int CaptionLeft = 120;
constexpr int CaptionWidth = 1515;
constexpr int SliderLeft = 1665;
constexpr int SliderWidth = 1800;
constexpr int SliderHeight = 240;
constexpr int ValueLeft = 3570;
constexpr int ValueWidth = 495;
constexpr int LabelHeight = 285;

// A captioned frame at a fixed place, named so that it can be found by object name.
QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(place);
  return frame;
}

// A radio button inside frame, joined to group so that checking it clears the others in the group;
// number gives its object name, for example 4 gives "Option4".
QRadioButton* Option(QGroupBox* frame, QButtonGroup* group, int number, const char* caption,
                     int top) {
  auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
  option->setObjectName(QStringLiteral("Option%1").arg(number));
  option->setGeometry(TwipsRect(120, top, 1095, 285));
  group->addButton(option);
  return option;
}

} // namespace

Bot::Bot(WizardState& state, QCheckBox& botFlag, QWidget* parent)
  : QDialog(parent), state_(state), botFlag_(botFlag) {
  setObjectName(QStringLiteral("bot"));
  setWindowTitle(QStringLiteral("Bot creation "));
  setModal(true);
  setFixedSize(TwipsToPixels(10035), TwipsToPixels(5910));
  UseDesignFont(this);

  auto* Frame1 = Frame(this, "Frame1", "Sex", TwipsRect(90, 60, 1275, 1455));
  auto* sexGroup = new QButtonGroup(Frame1);
  for (int i = 0; i < 3; ++i) {
    // The three gender options sit 360 twips apart, at tops of 330, 690 and 1050, and are named
    // Option1 to Option3.
    sexOptions_[i] = Option(Frame1, sexGroup, i + 1, Genders[i].caption, 330 + i * 360);
  }

  auto* Frame2 = Frame(this, "Frame2", "Rail Colour", TwipsRect(90, 1650, 1305, 3345));
  auto* railGroup = new QButtonGroup(Frame2);
  for (int i = 0; i < 8; ++i) {
    // The rail options follow on from the gender options in naming, Option4 to Option11, and sit
    // 390 twips apart.
    railOptions_[i] = Option(Frame2, railGroup, i + 4, RailCaptions[i], 330 + i * 390);
  }
  // The eighth colour is never offered.
  railOptions_[7]->setVisible(false);

  auto* Frame3 = Frame(this, "Frame3", "Basic Attributes", TwipsRect(1530, 60, 4185, 4935));
  auto* Frame4 = Frame(this, "Frame4", "Weapons preference", TwipsRect(5820, 60, 4185, 4935));
  for (int i = 0; i < 19; ++i) {
    QGroupBox* frame = i < AttributeRows ? Frame3 : Frame4;
    // Each frame counts its own rows from the top. For example, i = 12 (Shotgun) lands in the
    // weapons frame at 330 + 2 × 450 = 1230 twips.
    const int top = RowTop + (i < AttributeRows ? i : i - AttributeRows) * RowHeight;

    auto* caption = new QLabel(QString::fromLatin1(Rows[i].caption), frame);
    caption->setGeometry(TwipsRect(CaptionLeft, top, CaptionWidth, LabelHeight));

    auto* slider = new LoSlider(frame);
    slider->setObjectName(QStringLiteral("LoSlider%1").arg(i + 1));
    slider->setGeometry(TwipsRect(SliderLeft, top + 15, SliderWidth, SliderHeight));
    NameByCaption(caption, slider);
    sliders_[i] = slider;

    auto* value = new QLabel(frame);
    value->setObjectName(QString::fromLatin1(Rows[i].valueLabel));
    value->setGeometry(TwipsRect(ValueLeft, top, ValueWidth, LabelHeight));
    valueLabels_[i] = value;

    // The value label follows the slider: every Change writes the slider's position, as a whole
    // number, into the label.
    connect(slider, &LoSlider::Change, this, [slider, value] {
      value->setText(QString::number(static_cast<int>(slider->Value())));
    });
  }

  auto* Command2 = new QPushButton(QStringLiteral("Cancel"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(TwipsRect(3030, 5265, 1215, 405));
  auto* Command1 = new QPushButton(QStringLiteral("Accept"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(5400, 5280, 1215, 405));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &Bot::acceptClicked);
  connect(Command2, &QPushButton::clicked, this, &Bot::cancelClicked);

  PressFocusedButtonOnEnter(this);
  PressOnEscape(this, Command2);
  QList<QWidget*> order(sexOptions_.begin(), sexOptions_.end());
  // end() - 1 leaves the hidden eighth rail option out of the tab order.
  order.append(QList<QWidget*>(railOptions_.begin(), railOptions_.end() - 1));
  order.append(QList<QWidget*>(sliders_.begin(), sliders_.end()));
  order << Command2 << Command1;
  SetTabOrder(order);

  // Male and White are checked from the start, so a user who only moves sliders still gets a
  // gender and a colour.
  sexGroup->buttons().first()->setChecked(true);
  railOptions_[0]->setChecked(true);
  // load does not touch the radio buttons; it only resets botsex, the sliders and their labels.
  load();
}

// The value labels are set directly as well, so they read "0" whether or not setValue emits
// Change.
void Bot::load() {
  botsex = "male";
  for (auto* slider : sliders_) {
    slider->setValue(0);
  }
  for (auto* label : valueLabels_) {
    label->setText(QStringLiteral("0"));
  }
}

// Returns the word of the first checked gender option, or "male" when none is checked.
std::string Bot::checkedGender() const {
  for (std::size_t i = 0; i < sexOptions_.size(); ++i) {
    if (sexOptions_[i]->isChecked()) {
      return Genders[i].word;
    }
  }
  return Genders[0].word;
}

// Returns the index of the first checked rail option, or 0 (White) when none is checked.
std::int16_t Bot::railColour() const {
  for (std::size_t i = 0; i < railOptions_.size(); ++i) {
    if (railOptions_[i]->isChecked()) {
      return static_cast<std::int16_t>(i);
    }
  }
  return 0;
}

void Bot::acceptClicked() {
  // The flag is ticked before the files are written, so the skin counts as bot enabled
  // even when writing fails; the user then sees why and can try again or cancel.
  botFlag_.setChecked(true);
  // The choice is the checked option, however it was checked: by mouse, key or the
  // accessibility bus.
  botsex = checkedGender();
  // Sliders 0 to 9 fill attributes in Rows order. Sliders 10 to 18 fill weapons from index 0, so
  // slider 12 (Shotgun) becomes weapons[2].
  AttributePositions attributes{};
  WeaponPositions weapons{};
  for (int i = 0; i < AttributeRows; ++i) {
    attributes[i] = static_cast<int>(sliders_[i]->Value());
  }
  for (int i = AttributeRows; i < 19; ++i) {
    weapons[i - AttributeRows] = static_cast<int>(sliders_[i]->Value());
  }
  const BotProfile profile = MakeBotProfile(botsex, railColour(), attributes, weapons);
  // failedAccept_ keeps Guarded's verdict on the last Accept. On failure the dialog stays open,
  // and done uses the flag to untick the bot flag if the user then leaves without accepting.
  failedAccept_ = !Guarded(this, [&] { WriteBotFiles(state_, profile); });
  if (!failedAccept_) {
    accept();
  }
}

// Only a rejected exit after a failed Accept unticks here. A plain close with no Accept tried
// leaves the flag as it was.
void Bot::done(int result) {
  // After a failed Accept no bot files stand behind the ticked flag; leaving without a
  // later Accept that succeeds, by any way, unticks it.
  if (result != QDialog::Accepted && failedAccept_) {
    botFlag_.setChecked(false);
  }
  QDialog::done(result);
}

// Cancel unticks the flag every time, including after an earlier Bot window wrote the files.
void Bot::cancelClicked() {
  botFlag_.setChecked(false);
  reject();
}

// The window lives on the stack for the modal exec. exec reports Accepted through the accept call
// in acceptClicked, which runs only after the files have been written.
bool ShowBot(WizardState& state, QCheckBox& botFlag, QWidget* parent) {
  Bot window(state, botFlag, parent);
  return window.exec() == QDialog::Accepted;
}

} // namespace vendrimoor
