/*
 * Qt Test cases for the bot creation window Bot. init builds a fresh temporary start directory and
 * game directory for each test. Each test opens the window over the shared WizardState and a
 * standalone flag checkbox, then drives sliders, radio buttons, buttons, keys or the accessibility
 * interfaces. It checks the flag, the window's visibility, and the .bot file and the character and
 * weapon files written under the game directory. Characteristic rebuilds one fixed-column line of
 * the character file, so that tests can search the file for that exact line.
 */
#include "app/StartUp.h"
#include "support/TempDir.h"
#include "ui/Bot.h"
#include "ui/controls/LoSlider.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>

namespace vendrimoor {

namespace fs = std::filesystem;
using test::Boxes;
using test::Child;
using test::Click;
using test::ClickIndicator;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// A character file line: the key from column 3, the value from column 45.
std::string Characteristic(const std::string& key, const std::string& value) {
  // For "CHARACTERISTIC_GENDER" (21 characters) the prefix is 23 characters long, and resize pads
  // it with 21 blanks to 44, so the value starts at column 45. A key longer than 42 characters
  // would be cut short instead.
  std::string line = "  " + key;
  line.resize(44, ' ');
  return line + value + "\r\n";
}

class BotTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void opensWithMaleWhiteAndEverySliderAtZero();
  void acceptingAtOnceWritesADefaultBotAndTicksTheFlag();
  void slidersGenderAndColourReachTheFiles();
  void cancelUnticksTheFlagAndTheCloseBoxLeavesIt();
  void aWriteFailureIsShownAndTheWindowStaysOpen();
  void afterAFailedAcceptLeavingByAnyWayUnticksTheFlag_data();
  void afterAFailedAcceptLeavingByAnyWayUnticksTheFlag();
  void choicesMadeByKeysOrTheAccessibilityBusReachTheFiles();

private:
  std::unique_ptr<Bot> open();
  std::string botFile(const std::string& name) const {
    // Character and weapon files are expected under botfiles/bots of the game directory; the .bot
    // file itself goes to scripts.
    return FileBytes(fs::path(state.BaseDir) / "botfiles" / "bots" / name);
  }

  // Recreated in init and released in cleanup, so each test starts from empty directories.
  std::unique_ptr<TempDir> dir;
  WizardState state;
  // Lives outside the window so that tests can read whether Accept, Cancel or a failure ticked it.
  // QCheckBox cannot be copied, so the window works on this object.
  std::unique_ptr<QCheckBox> flag;
};

void BotTest::init() {
  dir = std::make_unique<TempDir>();
  state = WizardState();
  // StartUp runs first; the assignments below replace whatever it left in BaseDir, ModelName and
  // SkinName.
  StartUp(state, dir->path() / "start");
  // Minimal contents for the two templates in the start directory's aifiles folder.
  PutFile(dir->path() / "start" / "aifiles" / "default_i.c", "items\r\n");
  PutFile(dir->path() / "start" / "aifiles" / "default_t.c", "chat\r\n");
  state.BaseDir = (dir->path() / "baseq3").string();
  fs::create_directories(state.BaseDir);
  state.ModelName = "sarge";
  state.SkinName = "Redtail";
  flag = std::make_unique<QCheckBox>();
}

void BotTest::cleanup() {
  // The windows are locals of the test functions and are gone by now, so nothing still uses the
  // flag when it is released.
  flag.reset();
  dir.reset();
}

std::unique_ptr<Bot> BotTest::open() {
  auto window = std::make_unique<Bot>(state, *flag);
  // Shown so that tests can assert that Accept or Cancel hid it.
  window->show();
  return window;
}

void BotTest::opensWithMaleWhiteAndEverySliderAtZero() {
  auto window = open();
  QCOMPARE(window->objectName(), QStringLiteral("bot"));
  QCOMPARE(window->windowTitle(), QStringLiteral("Bot creation "));
  QCOMPARE(window->size(), QSize(669, 394));
  QVERIFY(Child<QRadioButton>(window.get(), "Option1")->isChecked());
  QVERIFY(Child<QRadioButton>(window.get(), "Option4")->isChecked());
  QVERIFY(!Child<QRadioButton>(window.get(), "Option11")->isVisible());
  for (int i = 1; i <= 19; ++i) {
    auto* slider = Child<LoSlider>(window.get(), QStringLiteral("LoSlider%1").arg(i));
    // Every slider is expected to be 1800 twips wide, with its thumb at 15 twips, the value read
    // as 0.
    QCOMPARE(slider->widthTwips(), 1800);
    QCOMPARE(slider->thumbTwips(), 15.0f);
  }
  for (const char* label : {"Label5", "Label21", "Label31", "Label39"}) {
    QCOMPARE(Child<QLabel>(window.get(), label)->text(), QStringLiteral("0"));
  }
}

void BotTest::acceptingAtOnceWritesADefaultBotAndTicksTheFlag() {
  auto window = open();
  // Accepting with nothing changed must still write a complete bot: gender male, every skill 0.0
  // and colour 0.
  Click(Child<QPushButton>(window.get(), "Command1"));
  QVERIFY(flag->isChecked());
  QVERIFY(!window->isVisible());
  QCOMPARE(window->result(), int(QDialog::Accepted));
  const auto bot = FileBytes(fs::path(state.BaseDir) / "scripts" / "Redtail.bot");
  QCOMPARE(bot, std::string("{\r\nname        Redtail\r\nmodel       sarge/Redtail\r\n"
                            "aifile bots/Redtail_c.c\r\ncolor        0\r\n}\r\n"));
  const auto character = botFile("Redtail_c.c");
  QVERIFY(character.find(Characteristic("CHARACTERISTIC_GENDER", "\"male\" ")) != std::string::npos);
  QVERIFY(character.find(Characteristic("CHARACTERISTIC_ATTACK_SKILL", "0.0")) != std::string::npos);
}

void BotTest::slidersGenderAndColourReachTheFiles() {
  auto window = open();
  auto* attack = Child<LoSlider>(window.get(), "LoSlider1");
  // A press at 1789 twips, near the right end of the 1800-twip rail, is expected to read 100; a
  // press at 900, halfway along, reads 50.
  attack->pressAt(Qt::LeftButton, 1789);
  QCOMPARE(Child<QLabel>(window.get(), "Label5")->text(), QStringLiteral("100"));
  Child<LoSlider>(window.get(), "LoSlider13")->pressAt(Qt::LeftButton, 900);
  QCOMPARE(Child<QLabel>(window.get(), "Label33")->text(), QStringLiteral("50"));
  // Option2 and Option3 are both clicked; only the last gender counts, which shows up as "it" in
  // the character file.
  ClickIndicator(Child<QRadioButton>(window.get(), "Option2"));
  ClickIndicator(Child<QRadioButton>(window.get(), "Option3"));
  ClickIndicator(Child<QRadioButton>(window.get(), "Option7"));
  QVERIFY(Child<QRadioButton>(window.get(), "Option7")->isChecked());
  Click(Child<QPushButton>(window.get(), "Command1"));

  const auto character = botFile("Redtail_c.c");
  const std::string attackLine = Characteristic("CHARACTERISTIC_ATTACK_SKILL", "1.0");
  int attacks = 0;
  // Counts every occurrence, so the test expects the attack value of 1.0 on exactly three lines of
  // the file.
  for (auto at = character.find(attackLine); at != std::string::npos;
       at = character.find(attackLine, at + 1)) {
    ++attacks;
  }
  QCOMPARE(attacks, 3);
  QVERIFY(character.find("\"it\" \r\n") != std::string::npos);
  // Option7 is expected to give colour 3 in the .bot file.
  QVERIFY(FileBytes(fs::path(state.BaseDir) / "scripts" / "Redtail.bot").find("color        3\r\n") !=
          std::string::npos);
  // The weapon file's shotgun define takes the value 50 from LoSlider13.
  QVERIFY(botFile("Redtail_w.c").find("#define W_SHOTGUN" + std::string(16, ' ') + "50\r\n") != std::string::npos);
}

void BotTest::cancelUnticksTheFlagAndTheCloseBoxLeavesIt() {
  auto first = open();
  Click(Child<QPushButton>(first.get(), "Command1"));
  QVERIFY(flag->isChecked());

  auto closed = open();
  // Leaving by the close box after an earlier successful Accept keeps the flag ticked.
  closed->close();
  QVERIFY(flag->isChecked());

  auto cancelled = open();
  Click(Child<QPushButton>(cancelled.get(), "Command2"));
  QVERIFY(!flag->isChecked());
  QVERIFY(!cancelled->isVisible());
  // Cancel unticks the flag but does not delete what the first Accept wrote.
  QVERIFY(fs::exists(fs::path(state.BaseDir) / "botfiles" / "bots" / "Redtail_c.c"));
}

void BotTest::aWriteFailureIsShownAndTheWindowStaysOpen() {
  // A plain file where the botfiles directory belongs makes creating botfiles/bots fail.
  PutFile(fs::path(state.BaseDir) / "botfiles", "a file where a directory belongs");
  auto window = open();
  const auto boxes = Boxes([&] { Click(Child<QPushButton>(window.get(), "Command1")); });
  QCOMPARE(boxes.size(), 1);
  // The single message box must name the blocked path; on failure its text is printed.
  QVERIFY2(boxes.first().contains(QString::fromStdString(state.BaseDir + "/botfiles")),
           qPrintable(boxes.first()));
  // The failed Accept has still ticked the flag, and the window stays up for another try.
  QVERIFY(flag->isChecked());
  QVERIFY(window->isVisible());
}

// A failed Accept has ticked the flag, but no bot files stand behind it.
void BotTest::afterAFailedAcceptLeavingByAnyWayUnticksTheFlag_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("retry"); // Accept again once the files can be written
  QTest::newRow("Esc") << "Esc" << false;
  QTest::newRow("close box") << "close" << false;
  QTest::newRow("Cancel") << "Cancel" << false;
  QTest::newRow("Accept again, then the close box") << "close" << true;
}

void BotTest::afterAFailedAcceptLeavingByAnyWayUnticksTheFlag() {
  QFETCH(QString, how);
  QFETCH(bool, retry);
  const fs::path blocker = fs::path(state.BaseDir) / "botfiles";
  PutFile(blocker, "a file where a directory belongs");
  auto window = open();
  // First Accept fails against the blocking file, showing exactly one message box.
  QCOMPARE(Boxes([&] { Click(Child<QPushButton>(window.get(), "Command1")); }).size(), 1);
  QVERIFY(flag->isChecked());
  if (retry) {
    // With the blocker gone, a second Accept succeeds and hides the window; showing the window
    // again lets the close box be tried on the same window.
    fs::remove(blocker);
    Click(Child<QPushButton>(window.get(), "Command1"));
    QVERIFY(!window->isVisible());
    window->show();
  }
  if (how == QLatin1String("Esc")) {
    QTest::keyClick(window.get(), Qt::Key_Escape);
  } else if (how == QLatin1String("Cancel")) {
    Click(Child<QPushButton>(window.get(), "Command2"));
  } else {
    window->close();
  }
  QVERIFY(!window->isVisible());
  // Only the row whose retry succeeded keeps the flag ticked; Esc, the close box and Cancel after
  // a failure all untick it.
  QCOMPARE(flag->isChecked(), retry);
}

// The accessibility bus checks a gender and sets a slider; arrow keys move the rail colour.
// The files take what is checked and set, however it came about.
void BotTest::choicesMadeByKeysOrTheAccessibilityBusReachTheFiles() {
  auto window = open();
  // Key clicks go to the focus widget, which needs an active window.
  QVERIFY(QTest::qWaitForWindowActive(window.get()));
  QAccessibleInterface* it =
      QAccessible::queryAccessibleInterface(Child<QRadioButton>(window.get(), "Option3"));
  it->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(Child<QRadioButton>(window.get(), "Option3")->isChecked());

  auto* white = Child<QRadioButton>(window.get(), "Option4");
  white->setFocus();
  for (int i = 0; i < 4; ++i) {
    // Focus follows the checked radio button, so each press is sent to whichever button holds
    // focus now; four presses move from Option4 to Option8.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  }
  QVERIFY(Child<QRadioButton>(window.get(), "Option8")->isChecked());
  // Setting the value through the accessibility interface must update Label36 just as a mouse
  // press would.
  QAccessible::queryAccessibleInterface(Child<LoSlider>(window.get(), "LoSlider16"))
      ->valueInterface()
      ->setCurrentValue(75);
  QCOMPARE(Child<QLabel>(window.get(), "Label36")->text(), QStringLiteral("75"));

  Click(Child<QPushButton>(window.get(), "Command1"));
  QVERIFY(botFile("Redtail_c.c").find("\"it\" \r\n") != std::string::npos);
  // Option8 is expected to give colour 4, and LoSlider16 the railgun define.
  QVERIFY(FileBytes(fs::path(state.BaseDir) / "scripts" / "Redtail.bot").find("color        4\r\n") !=
          std::string::npos);
  QVERIFY(botFile("Redtail_w.c").find("#define W_RAILGUN" + std::string(16, ' ') + "75\r\n") !=
          std::string::npos);
}

} // namespace vendrimoor

// Creates the QApplication the windows need and runs each private slot, feeding every _data slot's
// rows to its test.
QTEST_MAIN(vendrimoor::BotTest)
#include "BotTest.moc"
