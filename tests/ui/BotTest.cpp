#include "app/StartUp.h"
#include "support/TempDir.h"
#include "ui/Bot.h"
#include "ui/controls/LoSlider.h"
#include "UiTestSupport.h"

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

private:
  std::unique_ptr<Bot> open();
  std::string botFile(const std::string& name) const {
    return FileBytes(fs::path(state.BaseDir) / "botfiles" / "bots" / name);
  }

  std::unique_ptr<TempDir> dir;
  WizardState state;
  std::unique_ptr<QCheckBox> flag;
};

void BotTest::init() {
  dir = std::make_unique<TempDir>();
  state = WizardState();
  StartUp(state, dir->path() / "start");
  PutFile(dir->path() / "start" / "aifiles" / "default_i.c", "items\r\n");
  PutFile(dir->path() / "start" / "aifiles" / "default_t.c", "chat\r\n");
  state.BaseDir = (dir->path() / "baseq3").string();
  fs::create_directories(state.BaseDir);
  state.ModelName = "sarge";
  state.SkinName = "Redtail";
  flag = std::make_unique<QCheckBox>();
}

void BotTest::cleanup() {
  flag.reset();
  dir.reset();
}

std::unique_ptr<Bot> BotTest::open() {
  auto window = std::make_unique<Bot>(state, *flag);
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
    QCOMPARE(slider->widthTwips(), 1800);
    QCOMPARE(slider->thumbTwips(), 15.0f);
  }
  for (const char* label : {"Label5", "Label21", "Label31", "Label39"}) {
    QCOMPARE(Child<QLabel>(window.get(), label)->text(), QStringLiteral("0"));
  }
}

void BotTest::acceptingAtOnceWritesADefaultBotAndTicksTheFlag() {
  auto window = open();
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
  attack->pressAt(Qt::LeftButton, 1789);
  QCOMPARE(Child<QLabel>(window.get(), "Label5")->text(), QStringLiteral("100"));
  Child<LoSlider>(window.get(), "LoSlider13")->pressAt(Qt::LeftButton, 900);
  QCOMPARE(Child<QLabel>(window.get(), "Label33")->text(), QStringLiteral("50"));
  ClickIndicator(Child<QRadioButton>(window.get(), "Option2"));
  ClickIndicator(Child<QRadioButton>(window.get(), "Option3"));
  ClickIndicator(Child<QRadioButton>(window.get(), "Option7"));
  QVERIFY(Child<QRadioButton>(window.get(), "Option7")->isChecked());
  Click(Child<QPushButton>(window.get(), "Command1"));

  const auto character = botFile("Redtail_c.c");
  const std::string attackLine = Characteristic("CHARACTERISTIC_ATTACK_SKILL", "1.0");
  int attacks = 0;
  for (auto at = character.find(attackLine); at != std::string::npos;
       at = character.find(attackLine, at + 1)) {
    ++attacks;
  }
  QCOMPARE(attacks, 3);
  QVERIFY(character.find("\"it\" \r\n") != std::string::npos);
  QVERIFY(FileBytes(fs::path(state.BaseDir) / "scripts" / "Redtail.bot").find("color        3\r\n") !=
          std::string::npos);
  QVERIFY(botFile("Redtail_w.c").find("#define W_SHOTGUN" + std::string(16, ' ') + "50\r\n") != std::string::npos);
}

void BotTest::cancelUnticksTheFlagAndTheCloseBoxLeavesIt() {
  auto first = open();
  Click(Child<QPushButton>(first.get(), "Command1"));
  QVERIFY(flag->isChecked());

  auto closed = open();
  closed->close();
  QVERIFY(flag->isChecked());

  auto cancelled = open();
  Click(Child<QPushButton>(cancelled.get(), "Command2"));
  QVERIFY(!flag->isChecked());
  QVERIFY(!cancelled->isVisible());
  QVERIFY(fs::exists(fs::path(state.BaseDir) / "botfiles" / "bots" / "Redtail_c.c"));
}

void BotTest::aWriteFailureIsShownAndTheWindowStaysOpen() {
  PutFile(fs::path(state.BaseDir) / "botfiles", "a file where a directory belongs");
  auto window = open();
  const auto boxes = Boxes([&] { Click(Child<QPushButton>(window.get(), "Command1")); });
  QCOMPARE(boxes.size(), 1);
  QVERIFY2(boxes.first().contains(QString::fromStdString(state.BaseDir + "/botfiles")),
           qPrintable(boxes.first()));
  QVERIFY(flag->isChecked());
  QVERIFY(window->isVisible());
}

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::BotTest)
#include "BotTest.moc"
