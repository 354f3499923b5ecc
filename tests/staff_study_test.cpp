/*
 * Tests the staff study and the windows around it, each on a fresh TestProgram built from setup
 * text. The program's platform supplies the random draws and a clock the note pauses advance, and
 * its midi object records every packed message sent. Packed messages are status | note << 8 |
 * velocity << 16. For note 60 at velocity 27 that is 0x1B3C90, and the same message with velocity
 * 0 is the note-off. Geometry is checked in twips, converted to pixels with twipsToPx where screen
 * pixels are compared.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "core/trainer/staff_notes.h"
#include "gui/app/main_window.h"
#include "gui/artwork/about_picture.h"
#include "gui/windowing/twips.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"
#include "support/menu_captions.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;
// Snd=0 turns the sound on and Snd=1 turns it off, as the tests below bear out: only kSoundOn runs
// send any MIDI.
constexpr const char* kSoundOn = "[TonewellSetup]\nSnd=0\nDevice=0\nSound=0\n";
constexpr const char* kSoundOff = "[TonewellSetup]\nSnd=1\n";

// A draw that lands on staff entry n (1..21).
float drawFor(int entry) {
  // The middle of the entry's twenty-first of [0, 1), which keeps the draw away from the edges
  // between neighbouring entries: entry 1 gives 0.5 / 21 ≈ 0.024, and entry 21 gives 20.5 / 21 ≈
  // 0.976.
  return (entry - 1 + 0.5f) / 21.0f;
}

int letterIndex(const QString& letter) {
  // The position in CDEFGAB is also the index of the answer button, so Command1[6] is "B". A
  // letter not in the string gives -1.
  return QStringLiteral("CDEFGAB").indexOf(letter);
}

// Indices 0 to 4 of the ledger lines Line3 that are not hidden, in ascending order, so they
// compare directly with an EntryCase's ledgers.
std::vector<int> visibleLedgers(Form1& staff) {
  std::vector<int> out;
  for (int i = 0; i < 5; ++i)
    if (!staff.Line3[i]->isHidden()) out.push_back(i);
  return out;
}

// One row of the staff table: the entry drawn, its head top in twips, the letter to answer, its
// MIDI note number and the ledger line indices it shows.
struct EntryCase {
  int entry;
  int top;
  const char* letter;
  int midi;
  std::vector<int> ledgers;
};

class StaffEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(StaffEntries, ShowTheirHeadLedgerLinesAndSoundTheirNote) {
  const EntryCase c = GetParam();
  TestProgram program(kSoundOn);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  // Last place 0 matches no entry, so the draw for c.entry is taken and is not refused as a
  // repeat.
  program.setup().setLastPlace(0);
  program.platform.setRandomSource([&] { return drawFor(c.entry); });
  program.midi.clear();
  // Ledger lines left over from the start-up note are hidden first, so the check below sees only
  // those the new note shows.
  program.app().trainerView.hideLedgerLines();
  program.app().trainer.newStaffNote();
  EXPECT_EQ(program.staffTop(), c.top);
  EXPECT_EQ(program.study().staffLetter, c.letter);
  EXPECT_EQ(staff.Shape1->topTwips(), c.top);
  // The stem Line2 runs from 530 twips above the head top to 100 below it. For entry 1 at top 640,
  // that is 110 to 740.
  EXPECT_EQ(staff.Line2->y1(), c.top - 530);
  EXPECT_EQ(staff.Line2->y2(), c.top + 100);
  EXPECT_EQ(visibleLedgers(staff), c.ledgers);
  const auto sent = program.midi.sent();
  // Every note first sends 32 silencing messages, then its note-on at velocity 27 (index 32) and
  // its note-off (index 33).
  ASSERT_EQ(sent.size(), 34u);
  EXPECT_EQ(sent[32], 0x90u | (c.midi << 8) | (27 << 16));
  EXPECT_EQ(sent[33], 0x90u | (c.midi << 8));
}

INSTANTIATE_TEST_SUITE_P(Table, StaffEntries,
                         ::testing::Values(EntryCase{1, 640, "D", 74, {0, 1}},
                                           EntryCase{4, 1040, "A", 69, {1}},
                                           EntryCase{9, 1620, "C", 60, {}},
                                           EntryCase{16, 2440, "C", 48, {2}},
                                           EntryCase{21, 3060, "E", 40, {2, 3, 4}}));

TEST(StaffStudy, StartUpShowsANoteSilentlyAndNeverRepeatsAPosition) {
  TestProgram program(kSoundOff);
  program.start();
  // Start-up has already picked a note (the pick counts from 1), yet with the sound off no MIDI
  // call was made at all.
  EXPECT_GE(program.study().staffPick, 1);
  EXPECT_TRUE(program.midi.calls().empty());
  // The generator repeats itself; the note must still move.
  int calls = 0;
  // The first two draws land on entry 7, the place just shown, so the note must come from a later
  // draw, entry 12.
  program.platform.setRandomSource([&] { return drawFor(++calls <= 2 ? 7 : 12); });
  program.setup().setLastPlace(7);
  program.app().trainer.newStaffNote();
  EXPECT_EQ(program.staffTop(), 1960);
  EXPECT_EQ(visibleLedgers(program.app().forms.get<Form1>()), std::vector<int>{});
}

TEST(StaffStudy, AWrongAnswerOnlyShowsTryAgain) {
  TestProgram program(kSoundOn);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  const auto top = program.staffTop();
  const auto ledgers = visibleLedgers(staff);
  program.midi.clear();
  // The next letter round the seven, which always differs from the right one: B wraps to C.
  const int wrong = (letterIndex(program.study().staffLetter) + 1) % 7;
  for (int i = 0; i < 3; ++i) staff.Command1_Click(wrong);
  EXPECT_FALSE(staff.Label1->isHidden());
  EXPECT_EQ(program.staffTop(), top);
  EXPECT_EQ(visibleLedgers(staff), ledgers);
  EXPECT_TRUE(program.midi.sent().empty());
  // Three wrong answers move nothing, send nothing and dispatch nothing; they only show the "try
  // again" label.
  EXPECT_EQ(program.platform.dispatchCount(), 0);
}

TEST(StaffStudy, ARightAnswerSoundsANewNoteForOnePointEightSeconds) {
  TestProgram program(kSoundOn);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  // The label is shown first, so the test can see a right answer hide it.
  staff.Label1->show();
  const auto before = program.staffTop();
  program.midi.clear();
  double onAt = 0;
  // Records the clock from inside the note's pause; it must come later than the click.
  program.platform.duringNextPause([&] { onAt = program.platform.now(); });
  const double start = program.platform.now();
  staff.Command1_Click(letterIndex(program.study().staffLetter));
  EXPECT_NE(program.staffTop(), before);
  EXPECT_TRUE(staff.Label1->isHidden());
  const auto sent = program.midi.sent();
  ASSERT_EQ(sent.size(), 34u);
  const int note = program.study().staffMidiNote;
  // 0x1B0090 is a note-on at velocity 27 (0x1B); the note number goes in bits 8 to 15.
  EXPECT_EQ(sent[32], 0x1B0090u | (note << 8));
  EXPECT_EQ(sent[33], 0x90u | (note << 8));
  EXPECT_GT(onAt, start);
  // The clock advances by the 1.8-second pause, within 0.06 s.
  EXPECT_NEAR(program.platform.now() - start, 1.8, 0.06);
}

// A right answer during a note's pause starts the next note inside it: the
// outer note is silenced with the 32 messages every note begins with, the
// inner one sounds and ends, the outer pause ends with the inner one, and
// the outer note-off goes to the inner note. The same for an answer on the
// staff and for an uncover turn answered on the fretboard.
struct NestedNoteCase {
  const char* name;
  const char* ini;
  std::uint64_t seed;
  // Clock time at which the scheduled right answer fires, while the first note is still paused.
  double answerAfter;  // seconds into the outer note's pause
  // Puts the program into the study being tested before the MIDI record is cleared; it may do
  // nothing.
  void (*study)(TestProgram&);
  void (*answerRight)(TestProgram&);
};

class NestedNote : public ::testing::TestWithParam<NestedNoteCase> {};

TEST_P(NestedNote, StartsTheNextNoteInsideTheCurrentOne) {
  const NestedNoteCase& c = GetParam();
  TestProgram program(c.ini, c.seed);
  program.start();
  c.study(program);
  program.midi.clear();
  int outerNote = 0;
  // Reads the outer note before the inner answer replaces staffMidiNote, which is read again after
  // the outer call returns.
  program.platform.schedule(c.answerAfter, [&] {
    outerNote = program.study().staffMidiNote;
    c.answerRight(program);
  });
  const double start = program.platform.now();
  c.answerRight(program);
  const int inner = program.study().staffMidiNote;
  const auto sent = program.midi.sent();
  // outer: 32 silencing + on; inner: 32 silencing + on + off; the outer off
  ASSERT_EQ(sent.size(), 32u + 1 + 32 + 1 + 1 + 1);
  EXPECT_EQ(sent[32], 0x1B0090u | (outerNote << 8));
  EXPECT_EQ(sent[65], 0x1B0090u | (inner << 8));
  EXPECT_EQ(sent[66], 0x90u | (inner << 8));
  EXPECT_EQ(sent[67], 0x90u | (inner << 8)) << "the outer note-off goes to the inner note";
  // The outer call returns only when the inner pause ends, so it takes answerAfter + 1.8 seconds:
  // 2.3 s for the staff answer and 2.2 s for the uncover turn.
  EXPECT_NEAR(program.platform.now() - start, c.answerAfter + 1.8, 0.06);
}

INSTANTIATE_TEST_SUITE_P(
    Studies, NestedNote,
    ::testing::Values(
        NestedNoteCase{"StaffAnswer", kSoundOn, 1, 0.5, [](TestProgram&) {},
                       [](TestProgram& program) {
                         program.app().forms.get<Form1>().Command1_Click(
                             letterIndex(program.study().staffLetter));
                       }},
        NestedNoteCase{"UncoverTurn", "[TonewellSetup]\nSnd=0\nDevice=0\nSound=24\n", 21, 0.4,
                       [](TestProgram& program) { program.mdi().uncoverNotesAction()->trigger(); },
                       [](TestProgram& program) {
                         // Like newStaffNote in the tests above, the turn is preceded by hiding
                         // the ledger lines that are still shown.
                         program.app().trainerView.hideLedgerLines();
                         program.app().trainer.nextUncoverTurn();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StaffStudy, WithSoundOffNothingIsSentButThePauseIsTaken) {
  TestProgram program(kSoundOff);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  const double start = program.platform.now();
  staff.Command1_Click(letterIndex(program.study().staffLetter));
  EXPECT_TRUE(program.midi.calls().empty());
  // With the sound off, no MIDI is sent and the platform records no boxes, but the 1.8-second
  // pause still passes.
  EXPECT_TRUE(program.platform.boxes().empty());
  EXPECT_NEAR(program.platform.now() - start, 1.8, 0.06);
}

TEST(StaffWindow, DrawsItsControlsAtTheirTwipPlaces) {
  TestProgram program(kSoundOff);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  program.platform.setRandomSource([] { return drawFor(21); });
  program.setup().setLastPlace(0);
  program.app().trainerView.hideLedgerLines();
  program.app().trainer.newStaffNote();
  const QImage image = staff.grab().toImage();
  auto dark = [&](double x, double y) {
    // A pixel counts as drawn when its grey value is below 100.
    return qGray(image.pixel(twipsToPx(x), twipsToPx(y))) < 100;
  };
  // The five staff lines lie 240 twips apart, from 1380 to 2340; a point between two of them, at
  // 1500, stays light.
  for (double y : {1380, 1620, 1860, 2100, 2340}) EXPECT_TRUE(dark(3000, y)) << y;
  EXPECT_FALSE(dark(3000, 1500));
  EXPECT_TRUE(dark(2325 + 135, 3060 + 120)) << "note head of entry 21";
  for (double y : {2580, 2820, 3060}) EXPECT_TRUE(dark(1950, y)) << "ledger " << y;
  EXPECT_FALSE(dark(1950, 900));
  EXPECT_EQ(staff.Command1[0]->geometry().top(), twipsToPx(3750));
  // The seven answer buttons start at 495 twips and lie 540 apart, so button 6, "B", has its left
  // edge at 3735.
  EXPECT_EQ(staff.Command1[6]->geometry().left(), twipsToPx(495 + 540 * 6));
  EXPECT_EQ(staff.Command1[6]->text(), "B");
}

TEST(StartUpAndShutDown, WindowsAreCentred) {
  TestProgram program(kSoundOff);
  program.start(10080, 6900);
  Form1& staff = program.app().forms.get<Form1>();
  // Centring in a 10080 by 6900 outer area puts the staff window's left edge at (10080 − 4680 −
  // 170) / 2 = 2615 and its top edge at (6900 − 4350 − 2370) / 2 = 90.
  EXPECT_DOUBLE_EQ(staff.Left(), (10080 - 4680 - 170) / 2.0);
  EXPECT_DOUBLE_EQ(staff.Top(), (6900 - 4350 - 2370) / 2.0);
  program.mdi().centreOnScreen();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The main window is checked against the primary screen to within 15 twips.
  EXPECT_NEAR(program.mdi().Left(), (pxToTwips(screen.width()) - program.mdi().Width()) / 2, 15);
  EXPECT_NEAR(program.mdi().Top(), (pxToTwips(screen.height()) - program.mdi().Height()) / 2, 15);

  // An outer height without a frame (the menu bar and the client area only)
  // would put the top above the client area: it stays at the client area's top.
  TestProgram unframed(kSoundOff);
  // Here the same formula gives (6600 − 4350 − 2370) / 2 = −60, which would put the top above the
  // client area, so the top is 0.
  unframed.start(10080, 6600);
  EXPECT_DOUBLE_EQ(unframed.app().forms.get<Form1>().Top(), 0);
}

TEST(StartUpAndShutDown, EscEndsAtOnceWithThePortClosed) {
  TestProgram program(kSoundOn);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  // Form2 is loaded first, so the test can see the Esc key unload it as well.
  program.app().forms.get<Form2>();
  try {
    // Key code 27 is Esc. The program ends by throwing ProgramEnded, so reaching the next line
    // means it did not end.
    staff.Form_KeyPress(27);
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_FALSE(program.midi.isOpen());
  EXPECT_FALSE(program.app().forms.isLoaded<Form1>());
  EXPECT_FALSE(program.app().forms.isLoaded<Form2>());
  EXPECT_FALSE(program.app().forms.isLoaded<Form5>()) << "no window loaded again on the way out";
}

TEST(StartUpAndShutDown, OtherKeysAreIgnored) {
  TestProgram program(kSoundOff);
  program.start();
  program.app().forms.get<Form1>().Form_KeyPress('c');
  EXPECT_TRUE(program.app().forms.isLoaded<Form1>());
}

TEST(StartUpAndShutDown, ClosingTheMainWindowClosesThePortAndEveryWindow) {
  TestProgram program(kSoundOn);
  program.start();
  program.app().forms.get<Form3>();
  program.app().forms.get<Form4>();
  // Form3 and Form4 are loaded first, so the loop below checks windows that really were open.
  EXPECT_THROW(program.mdi().closeProgram(), ProgramEnded);
  EXPECT_FALSE(program.midi.isOpen());
  for (bool loaded :
       {program.app().forms.isLoaded<Form1>(), program.app().forms.isLoaded<Form2>(),
        program.app().forms.isLoaded<Form3>(), program.app().forms.isLoaded<Form4>(),
        program.app().forms.isLoaded<Form5>(), program.app().forms.isLoaded<SoundSettingsWindow>()})
    EXPECT_FALSE(loaded);
}

TEST(StartUpAndShutDown, MinimisingTheStaffWindowClosesFretboardAboutAndSoundSettings) {
  TestProgram program(kSoundOff);
  program.start();
  auto& forms = program.app().forms;
  forms.get<Form2>();
  forms.get<Form3>();
  forms.get<SoundSettingsWindow>();
  forms.get<Form4>();
  // Resize(false) keeps every window. Resize(true) unloads the fretboard, About and sound settings
  // windows but keeps Form4 and the staff window.
  forms.get<Form1>().Form_Resize(false);
  EXPECT_TRUE(forms.isLoaded<Form2>());
  forms.get<Form1>().Form_Resize(true);
  EXPECT_FALSE(forms.isLoaded<Form2>());
  EXPECT_FALSE(forms.isLoaded<Form3>());
  EXPECT_FALSE(forms.isLoaded<SoundSettingsWindow>());
  EXPECT_TRUE(forms.isLoaded<Form4>());
  EXPECT_TRUE(forms.isLoaded<Form1>());
}

TEST(MainWindow, MenuCaptionsAndAboutPlacement) {
  TestProgram program(kSoundOff);
  program.start(10080, 6900);
  MDIForm1& mdi = program.mdi();
  EXPECT_EQ(mdi.Caption(), "Fretlark");
  // The captions as they are read: an access key changes none of them.
  EXPECT_EQ(testing::spokenCaption(mdi.uncoverNotesAction()), "Uncover  Notes");
  EXPECT_EQ(testing::spokenCaption(mdi.showProgressTimerAction()), "Show Progress Timer ");
  EXPECT_EQ(testing::spokenCaption(mdi.soundOnOffMenu()->menuAction()), "Sound On\\Off");
  // The setup text turns the sound off, so Sound Off is checked and All Notes Off is disabled.
  EXPECT_TRUE(mdi.soundOffAction()->isChecked());
  EXPECT_FALSE(mdi.soundOnAction()->isChecked());
  EXPECT_FALSE(mdi.allNotesOffAction()->isEnabled());

  mdi.aboutAction()->trigger();
  Form3& about = program.app().forms.get<Form3>();
  EXPECT_DOUBLE_EQ(about.Left(), (mdi.Width() - about.Width()) / 2);
  // The About window is centred across the main window and placed a third of the way down, after
  // 600 twips are taken off the height.
  EXPECT_DOUBLE_EQ(about.Top(), (mdi.Height() - about.Height() - 600) / 3);
  EXPECT_EQ(about.size(), QSize(twipsToPx(5970), twipsToPx(5550)));
  about.moveTo(100, 100);
  mdi.aboutAction()->trigger();
  // Triggering About again reuses the same window and leaves the position the user gave it; only
  // after an unload is it placed again.
  EXPECT_EQ(&program.app().forms.get<Form3>(), &about);
  EXPECT_DOUBLE_EQ(about.Left(), 100) << "a second About leaves it where it is";
  program.app().forms.unload<Form3>();
  mdi.aboutAction()->trigger();
  EXPECT_DOUBLE_EQ(program.app().forms.get<Form3>().Top(),
                   (mdi.Height() - about.Height() - 600) / 3);
}

// The picture is shown at its own size, one picture pixel to one screen pixel
// (at twice the scale, drawn at twice the resolution): squeezed into the
// window, pixel columns would drop out of its text.
TEST(MainWindow, AboutPictureIsDrawnAtItsSize) {
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().aboutAction()->trigger();
  Form3& about = program.app().forms.get<Form3>();
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    // Renders the window into an image of ratio times its size, once at scale 1 and once at scale
    // 2.
    QImage shown((QSizeF(about.size()) * ratio).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    about.render(&shown);
    // The picture with the window's line of version and licence under it.
    const QImage picture = artwork::aboutPicture(ratio, about.footer())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32)
                               .copy(QRect(QPoint(0, 0), shown.size()));
    shown.setDevicePixelRatio(1);
    EXPECT_TRUE(shown == picture) << "the window does not show the picture pixel for pixel";
  }
}

// The sound settings window stays above the other windows while it is open:
// a click on the staff window, on its bare part or on an answer button, comes
// to the staff window without bringing it in front.
TEST(MainWindow, SoundSettingsStayInFrontOfAClickedStaffWindow) {
  TestProgram program(kSoundOff);
  program.start();
  MDIForm1& mdi = program.mdi();
  mdi.selectInstrumentAction()->trigger();
  QMdiSubWindow* sound = program.app().forms.get<SoundSettingsWindow>().subWindow();
  Form1& staff = program.app().forms.get<Form1>();
  QWindow* window = mdi.windowHandle();
  ASSERT_NE(window, nullptr);
  const QRect soundRect = sound->geometry();
  // The last window in stacking order is the one in front.
  const auto front = [&] { return mdi.area()->subWindowList(QMdiArea::StackingOrder).last(); };
  ASSERT_EQ(front(), sound);

  // A bare point of the staff window outside the sound settings window, then
  // the "C" button (the sound settings window covers neither).
  QPoint bare;
  // Searches in 5-pixel steps for a point of the staff window that has no child widget and lies
  // outside the sound settings window's rectangle.
  for (int y = 5; y < staff.height() && bare.isNull(); y += 5)
    for (int x = 5; x < staff.width() && bare.isNull(); x += 5) {
      const QPoint inArea = staff.mapTo(mdi.area()->viewport(), QPoint(x, y));
      if (!soundRect.contains(inArea) && !staff.childAt(x, y)) bare = QPoint(x, y);
    }
  ASSERT_FALSE(bare.isNull()) << "the sound settings window covers the whole staff window";
  QPushButton& c = *staff.Command1[0];
  ASSERT_FALSE(soundRect.contains(c.mapTo(mdi.area()->viewport(), c.rect().center())));
  const QPoint places[] = {staff.mapTo(&mdi, bare), c.mapTo(&mdi, c.rect().center())};
  for (const QPoint& at : places) {
    // The click goes to the main window's native window, at coordinates mapped into the main
    // window. processEvents lets any raise it causes happen before the order is read.
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(front(), sound) << "after a click at " << at.x() << "," << at.y();
  }
  // The answer letter shows that the second click reached the "C" button, even though the staff
  // window stayed behind.
  EXPECT_EQ(program.study().answerLetter, "C") << "the click reached the button";
}

}  // namespace
}  // namespace fretlark
