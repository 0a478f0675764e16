/*
 * These tests drive the team-colours wizard step on a finished sarge skin. init writes a two-slot
 * model description and three banded pictures, runs StartUp, records body.tga and face.tga for the
 * slots and writes the skin. Each test opens the step, picks a team and slot through makeVariant,
 * and chooses the same picture, another picture or a recoloured team copy; makeCopy waits on
 * copyFinished. The checks cover the skin files each team gets, the preview and the copy's bytes,
 * replace questions, background recolouring with cancel, a revisit whose cancel restores the team
 * state, and keyboard and accessibility reach.
 */
#include "app/StartUp.h"
#include "paint/PaintFiles.h"
#include "paint/Recolour.h"
#include "paint/TeamCopy.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "skin/SlotSequence.h"
#include "support/TempDir.h"
#include "ui/TeamColours.h"
#include "ui/controls/FileList.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <memory>

namespace vendrimoor {

using test::Boxes;
using test::Child;
using test::Click;
using test::ClickEntry;
using test::FileBytes;
using test::OpenWindow;
using test::OpenWindowNames;
using test::PutFile;
using test::TempDir;

namespace fs = std::filesystem;

namespace {

// A picture painted grey with a red band across its upper half (light to dark red), with
// alpha: the band marks the team.
QImage BandedPicture(int side) {
  // ARGB32 keeps the alpha of 200 set in the band.
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(qRgba(128, 128, 128, 255));
  // Only rows y < side / 2 are banded. Red climbs with x: for side 64, x = 0 gives 100 and x = 63
  // gives 100 + 9765 / 64 = 252. Green stays 10 and blue 20.
  for (int y = 0; y < side / 2; ++y) {
    for (int x = 0; x < side; ++x) {
      picture.setPixel(x, y, qRgba(100 + (155 * x) / side, 10, 20, 200));
    }
  }
  return picture;
}

// Gives the control the focus in its active window, as Tab would, and presses key there.
void PressOn(QWidget* control, Qt::Key key) {
  // Key events reach the control only once its window is active. A failed QVERIFY here leaves only
  // this helper, not the test.
  control->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(control->window()));
  control->setFocus(Qt::TabFocusReason);
  QTest::keyClick(control, key);
}

} // namespace

// The sarge model after its image slots: body.tga (banded), face.tga, other.tga, and the
// step window on top.
class TeamColoursTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  WizardState state;
  fs::path sarge;

  TeamColours* openStep() {
    ShowTeamColours(state);
    return OpenWindow<TeamColours>(QStringLiteral("TeamColours"));
  }

  // Chooses the team and makes its variant, and selects the slot.
  static void makeVariant(TeamColours* window, int team, int slot) {
    // Tests use index 0 for the red team and 1 for the blue.
    Child<QComboBox>(window, "TeamBox")->setCurrentIndex(team);
    auto* made = Child<QCheckBox>(window, "MakeVariant");
    // Clicking a ticked box would untick it and drop the variant, so it is clicked only when
    // unticked.
    if (!made->isChecked()) {
      test::ClickIndicator(made);
    }
    Child<QListWidget>(window, "Slots")->setCurrentRow(slot);
  }

  // Makes the team copy and waits for the run (and any question) to end.
  static void makeCopy(TeamColours* window) {
    // The spy exists before the click, so a run that ends at once is still caught.
    QSignalSpy finished(window, &TeamColours::copyFinished);
    Click(Child<QPushButton>(window, "MakeCopy"));
    QVERIFY(finished.wait(60000));
  }

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    const fs::path start = dir->path() / "start";
    sarge = dir->path() / "baseq3" / "models" / "players" / "sarge";
    // This gives two slots: s1 Body on the upper part's u_torso, and s2 Face on the head's h_head.
    PutFile(start / "cfgfiles" / "sarge.cfg",
            ":upupper\r\n:hdhead\r\n#s1Body\r\n#s2Face\r\n"
            "ups1u_torso,models/players/sarge/\r\nhds2h_head,models/players/sarge/\r\n");
    // The three pictures have sides 64, 16 and 8. other.tga belongs to no slot and serves as the
    // "another picture" choice.
    PutFile(sarge / "body.tga", EncodeTga32(BandedPicture(64)));
    PutFile(sarge / "face.tga", EncodeTga32(BandedPicture(16)));
    PutFile(sarge / "other.tga", EncodeTga32(BandedPicture(8)));
    state = WizardState{};
    StartUp(state, start);
    state.BaseDir = (dir->path() / "baseq3").string();
    state.ModelName = "sarge";
    state.SkinName = "rusty";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    // Recording body.tga and face.tga in slot order, then WriteSkin, gives the upper_rusty.skin
    // checked later.
    BeginSlotSequence(state);
    RecordSlotImage(state, "body.tga");
    RecordSlotImage(state, "face.tga");
    WriteSkin(state);
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  void withoutAVariantNextWritesNothingNewAndOpensTheCompletionWindow() {
    TeamColours* window = openStep();
    // The slot list stays disabled until a team variant is made.
    QVERIFY(!Child<QListWidget>(window, "Slots")->isEnabled());
    Click(Child<QPushButton>(window, "NextButton"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    QVERIFY(!fs::exists(sarge / "upper_rusty_red.skin"));
    QVERIFY(!fs::exists(sarge / "rusty"));
  }

  void theChoicesOfEachTeamGoIntoItsSkinFiles() {
    TeamColours* window = openStep();
    makeVariant(window, 1, 0);
    test::ClickIndicator(Child<QRadioButton>(window, "OtherButton"));
    ClickEntry(Child<FileList>(window, "Pictures"), QStringLiteral("other.tga"));
    QCOMPARE(Child<QListWidget>(window, "Slots")->item(0)->text(),
             QStringLiteral("Body: another picture, other.tga"));
    QCOMPARE(Child<QListWidget>(window, "Slots")->item(1)->text(),
             QStringLiteral("Face: same picture, face.tga"));
    // The red team is made with the skin's own pictures.
    makeVariant(window, 0, 0);

    Click(Child<QPushButton>(window, "NextButton"));
    test::Settle();

    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    // Blue's upper skin names other.tga. Head skins go into the rusty subdirectory, while red and
    // the plain skin both keep body.tga.
    QCOMPARE(FileBytes(sarge / "upper_rusty_blue.skin"),
             std::string("u_torso,models/players/sarge/other.tga\r\n"));
    QCOMPARE(FileBytes(sarge / "rusty" / "head_blue.skin"),
             std::string("h_head,models/players/sarge/face.tga\r\n"));
    QCOMPARE(FileBytes(sarge / "upper_rusty_red.skin"),
             std::string("u_torso,models/players/sarge/body.tga\r\n"));
    QCOMPARE(FileBytes(sarge / "upper_rusty.skin"),
             std::string("u_torso,models/players/sarge/body.tga\r\n"));
  }

  void thePreviewShowsTheCopyBeforeItIsWrittenAndTheCopyIsTheRecolouredPicture() {
    TeamColours* window = openStep();
    makeVariant(window, 1, 0);
    test::ClickIndicator(Child<QRadioButton>(window, "CopyButton"));
    QVERIFY(Child<QPushButton>(window, "MakeCopy")->isEnabled());
    // A click on the band of the picture shown takes its colour as the marker.
    auto* source = Child<QLabel>(window, "Source");
    // The click lands 10 pixels right and 20 pixels above the label's centre, a point the test
    // takes to fall on the shown picture's band.
    const QPoint band((source->width()) / 2 + 10, (source->height()) / 2 - 20);
    QTest::mouseClick(source, Qt::LeftButton, {}, band);
    const RecolourRule rule = window->rule();
    // A red above 100 with green exactly 10 can only come from the band.
    QCOMPARE(qRed(rule.Marker) > 100 && qGreen(rule.Marker) == 10, true);
    QCOMPARE(rule.TargetHue, BlueTeamHue);

    const QImage preview = window->previewImage();
    QVERIFY(!preview.isNull());
    // Row 2 at mid-width lies in the band; the bottom-left pixel lies in the grey half and must
    // stay unchanged.
    const QRgb top = preview.pixel(preview.width() / 2, 2);
    QVERIFY2(qBlue(top) > qRed(top), "the band turns blue in the preview");
    QCOMPARE(preview.pixel(2, preview.height() - 2), qRgba(128, 128, 128, 255));
    QVERIFY2(!fs::exists(sarge / "body_blue.tga"), "nothing is written before Make team copy");

    makeCopy(window);
    // The expected copy is made with the same rule from the same source, so the file must match it
    // byte for byte.
    const QImage expected = *Recolour(LoadTeamSource(sarge, "body.tga"), rule);
    QCOMPARE(FileBytes(sarge / "body_blue.tga"), EncodeTeamCopy(expected));
    QCOMPARE(state.Teams[BlueTeamIndex].Slots[0].Kind, TeamSlotKind::TeamCopy);
    QCOMPARE(state.Teams[BlueTeamIndex].Slots[0].Image, std::string("body_blue.tga"));
  }

  void anExistingCopyIsReplacedOnlyWhenThePainterSaysYes() {
    PutFile(sarge / "body_red.tga", "the painter's own");
    TeamColours* window = openStep();
    makeVariant(window, 0, 0);
    // A copy already there counts as the slot's copy at once.
    test::ClickIndicator(Child<QRadioButton>(window, "CopyButton"));
    // An existing body_red.tga becomes the slot's image as soon as Copy is chosen, before any run.
    QCOMPARE(state.Teams[RedTeamIndex].Slots[0].Image, std::string("body_red.tga"));

    const QString question = QStringLiteral("Team copy|%1 exists. Replace it?")
                                 .arg(QString::fromStdString((sarge / "body_red.tga").string()));
    // Each makeCopy asks the same question. No keeps the painter's bytes; Yes writes the copy.
    QCOMPARE(Boxes([&] { makeCopy(window); }, QMessageBox::No), QStringList{question});
    QCOMPARE(FileBytes(sarge / "body_red.tga"), std::string("the painter's own"));
    QCOMPARE(Boxes([&] { makeCopy(window); }, QMessageBox::Yes), QStringList{question});
    // A TGA starts with an id length of 0, a colour-map type of 0 and image type 2, uncompressed
    // true-colour.
    QVERIFY(FileBytes(sarge / "body_red.tga").starts_with(std::string("\0\0\2", 3)));
  }

  void aLargePictureRecoloursInTheBackgroundAndCancelWritesNothing() {
    // A 2048-pixel picture makes the run long enough to be cancelled while still going.
    PutFile(sarge / "body.tga", EncodeTga32(BandedPicture(2048)));
    TeamColours* window = openStep();
    makeVariant(window, 1, 0);
    test::ClickIndicator(Child<QRadioButton>(window, "CopyButton"));
    QSignalSpy finished(window, &TeamColours::copyFinished);
    Click(Child<QPushButton>(window, "MakeCopy"));
    // The run is still going right after the click, so the recolouring happens off the click.
    QVERIFY(window->recolouring());
    QVERIFY(Child<QPushButton>(window, "CancelCopy")->isEnabled());
    Click(Child<QPushButton>(window, "CancelCopy"));
    QVERIFY(finished.wait(60000));
    QVERIFY(!window->recolouring());
    QVERIFY(!fs::exists(sarge / "body_blue.tga"));
    // After a cancel the slot falls back to the skin's own picture.
    QCOMPARE(state.Teams[BlueTeamIndex].Slots[0].Kind, TeamSlotKind::SameAsSkin);
    QCOMPARE(Child<QLabel>(window, "Status")->text(),
             QStringLiteral("Recolouring cancelled; nothing was written."));

    // Run through, the progress bar ends full.
    makeCopy(window);
    QVERIFY(fs::exists(sarge / "body_blue.tga"));
    auto* progress = Child<QProgressBar>(window, "Progress");
    // The second run goes through, and its progress bar ends at the maximum.
    QCOMPARE(progress->value(), progress->maximum());
  }

  void revisitedCancelKeepsTheChoicesAsTheyWere() {
    state.Teams[RedTeamIndex].Made = true;
    // Revising with a null parent opens the step application-modal, with Back reading Cancel.
    ReviseTeamColours(state, nullptr);
    auto* window = OpenWindow<TeamColours>(QStringLiteral("TeamColours"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(Child<QPushButton>(window, "BackButton")->text(), QStringLiteral("Cancel"));
    makeVariant(window, 1, 0);
    // Choices change the state at once during the revisit, which is why cancel must restore them.
    QVERIFY(state.Teams[BlueTeamIndex].Made);
    // Escape cancels the revisit: red stays made as before, and blue's new variant is undone.
    PressOn(Child<QListWidget>(window, "Slots"), Qt::Key_Escape);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList());
    QVERIFY(state.Teams[RedTeamIndex].Made);
    QVERIFY(!state.Teams[BlueTeamIndex].Made);
  }

  void everyControlIsNamedAndTheKeyboardReachesTheChoices() {
    TeamColours* window = openStep();
    makeVariant(window, 0, 0);
    // Each listed control must give a non-empty accessible name.
    for (const char* name : {"TeamBox", "MakeVariant", "Slots", "SameButton", "OtherButton",
                             "Pictures", "CopyButton", "Source", "Result", "MarkerButton",
                             "Tolerance", "Target", "MakeCopy", "Progress", "CancelCopy",
                             "BackButton", "NextButton"}) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Child<QWidget>(window, name));
      // The & is removed so that a mnemonic alone never passes as a name.
      QVERIFY2(face && !face->text(QAccessible::Name).remove(QLatin1Char('&')).isEmpty(), name);
    }
    // The tolerance is a slider with a value, set by the arrows.
    auto* tolerance = Child<QSlider>(window, "Tolerance");
    test::ClickIndicator(Child<QRadioButton>(window, "CopyButton"));
    const int before = tolerance->value();
    PressOn(tolerance, Qt::Key_Right);
    QCOMPARE(tolerance->value(), before + 1);
    // The rule follows the slider at once, one step per arrow key.
    QCOMPARE(window->rule().Tolerance, before + 1);
    // The choice is read from the control: a radio button set by the keyboard counts.
    PressOn(Child<QRadioButton>(window, "SameButton"), Qt::Key_Space);
    // A radio button set by the keyboard counts, just as a mouse click does.
    QCOMPARE(state.Teams[RedTeamIndex].Slots[0].Kind, TeamSlotKind::SameAsSkin);
    // Enter presses the focused button: Next >>.
    PressOn(Child<QPushButton>(window, "NextButton"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    // Next wrote the red team's head skin into the rusty subdirectory.
    QVERIFY(fs::exists(sarge / "rusty" / "head_red.skin"));
  }
};

} // namespace vendrimoor

// Each test file runs as its own executable through QTEST_MAIN.
QTEST_MAIN(vendrimoor::TeamColoursTest)
#include "TeamColoursTest.moc"
