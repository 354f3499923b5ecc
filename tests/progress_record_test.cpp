#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "core/instrument/fretboard_model.h"
#include "core/progress/progress_keeper.h"
#include "core/settings/settings.h"
#include "gui/app/main_window.h"
#include "gui/app/terminate_signals.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/answer_rows.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

const QString kSoundOff = QStringLiteral("[TonewellSetup]\nSnd=1\n");

// A point inside a board position, in board twips.
QPointF pointOf(FretCell cell) {
  for (int y = 0; y < 1935; y += 15)
    for (int x = 0; x < 9750; x += 15)
      if (hitTest(static_cast<float>(x), static_cast<float>(y)) == cell)
        return {x + 30.0, y + 30.0};
  ADD_FAILURE() << "no point on the board for fret " << cell.fret << " row " << cell.row;
  return {};
}

// The first position, lowest fret first, whose note is (or is not) `letter`.
FretCell cellWhere(bool sameNote, const QString& letter) {
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row)
      if (isNaturalCell(fret, row) && (cellNote(fret, row) == letter) == sameNote)
        return {fret, row};
  ADD_FAILURE() << "no position for " << letter.toStdString();
  return {};
}

struct ProgramUnderTest {
  explicit ProgramUnderTest(const QString& ini = kSoundOff, std::uint64_t seed = 1)
      : program(ini, seed) {}

  Form1& staff() { return program.app().forms.get<Form1>(); }
  const TrainerState& study() const { return program.study(); }
  void clickButton(const QString& letter) {
    for (QPushButton* button : staff().Command1)
      if (button->text() == letter) return button->click();
    ADD_FAILURE() << "no answer button " << letter.toStdString();
  }
  QString wrongLetter() {
    return program.study().staffLetter == QStringLiteral("C") ? QStringLiteral("D")
                                                              : QStringLiteral("C");
  }
  void press(FretCell cell) {
    const QPointF at = pointOf(cell);
    program.app().forms.get<Form2>().Picture1_MouseDown(1, 0, static_cast<float>(at.x()),
                                                        static_cast<float>(at.y()));
  }
  std::vector<AnswerRecord> rows() { return program.app().progress.store().answers({}); }

  TestProgram program;
};

// What a row must hold; the time it was given is the machine's, so it is left out.
struct Expected {
  StudyKind study;
  int staffEntry;
  int midiNote;
  std::optional<FretCell> cell;
  QString answer;
  bool correct;
  double responseSeconds;
  AnswerSource source;
};

void expectRows(const std::vector<AnswerRecord>& rows, const std::vector<Expected>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const AnswerRecord& row = rows[i];
    const Expected& want = expected[i];
    EXPECT_EQ(row.study, want.study);
    EXPECT_EQ(row.staffEntry, want.staffEntry);
    EXPECT_EQ(row.midiNote, want.midiNote);
    EXPECT_EQ(row.fret, want.cell ? want.cell->fret : -1);
    EXPECT_EQ(row.stringRow, want.cell ? want.cell->row : -1);
    EXPECT_EQ(row.answer.toStdString(), want.answer.toStdString());
    EXPECT_EQ(row.correct, want.correct);
    EXPECT_NEAR(row.responseMs, want.responseSeconds * 1000, 1.0);
    EXPECT_EQ(row.source, want.source);
    EXPECT_GT(row.atMs, 0);
  }
}

TEST(ProgressRecord, EveryJudgedAnswerIsARowWithItsQuestionAndTheTimeSinceItWasShown) {
  ProgramUnderTest p;
  TestProgram& program = p.program;
  program.platform.setClock(100);
  program.start();
  std::vector<Expected> expected;

  // The staff study: a wrong button, then the right one.
  const int entry1 = p.study().shownEntry, midi1 = p.study().staffMidiNote;
  const QString letter1 = p.study().staffLetter;
  ASSERT_GE(entry1, 1);
  program.platform.advance(2.5);
  const QString wrong1 = p.wrongLetter();
  p.clickButton(wrong1);
  expected.push_back(
      {StudyKind::Staff, entry1, midi1, {}, wrong1, false, 2.5, AnswerSource::AnswerButton});
  program.platform.advance(1.0);
  // The next note comes at once, and is answered 0.4 s into its pause.
  int entry2 = 0, midi2 = 0;
  QString letter2;
  double inPause = 0;
  program.platform.schedule(0.4, [&] {
    inPause = program.platform.now();
    entry2 = p.study().shownEntry;
    midi2 = p.study().staffMidiNote;
    letter2 = p.study().staffLetter;
    p.clickButton(letter2);
  });
  p.clickButton(letter1);
  expected.push_back(
      {StudyKind::Staff, entry1, midi1, {}, letter1, true, 3.5, AnswerSource::AnswerButton});
  ASSERT_GE(entry2, 1) << "the answer in the pause came";
  const double note2Shown = 103.5;
  EXPECT_LT(inPause - note2Shown, 1.8);
  expected.push_back({StudyKind::Staff,
                      entry2,
                      midi2,
                      {},
                      letter2,
                      true,
                      inPause - note2Shown,
                      AnswerSource::AnswerButton});
  const double note3Shown = inPause;  // dealt by the answer in the pause

  // Guess Notes: the note on the staff is the first to find on the board.
  program.mdi().guessNotesAction()->trigger();
  const int entry3 = p.study().shownEntry, midi3 = p.study().staffMidiNote;
  const QString letter3 = p.study().staffLetter;
  ASSERT_TRUE(p.study().guessMode);
  program.platform.advance(0.5);
  const FretCell miss = cellWhere(false, letter3);
  expected.push_back({StudyKind::Guess, entry3, midi3, miss, cellNote(miss.fret, miss.row), false,
                      program.platform.now() - note3Shown, AnswerSource::FretboardPress});
  p.press(miss);
  program.platform.advance(0.25);
  const FretCell hit = cellWhere(true, letter3);
  expected.push_back({StudyKind::Guess, entry3, midi3, hit, letter3, true,
                      program.platform.now() - note3Shown, AnswerSource::FretboardPress});
  p.press(hit);

  // Uncover Notes: a covered position of the turn's letter.
  program.mdi().uncoverNotesAction()->trigger();
  ASSERT_TRUE(p.study().uncoverMode);
  const double turnDealt = program.platform.now();
  const int entry4 = p.study().shownEntry, midi4 = p.study().staffMidiNote;
  const QString letter4 = p.study().staffLetter;
  program.platform.advance(0.75);
  const FretCell found = cellWhere(true, letter4);
  p.press(found);

  std::vector<AnswerRecord> rows = p.rows();
  ASSERT_EQ(rows.size(), expected.size() + 1);
  // The turn was shown before its note's pause ran out, inside the menu command.
  const AnswerRecord uncovered = rows.back();
  rows.pop_back();
  expectRows(rows, expected);
  EXPECT_EQ(uncovered.study, StudyKind::Uncover);
  EXPECT_EQ(uncovered.staffEntry, entry4);
  EXPECT_EQ(uncovered.midiNote, midi4);
  EXPECT_EQ(uncovered.fret, found.fret);
  EXPECT_EQ(uncovered.stringRow, found.row);
  EXPECT_TRUE(uncovered.correct);
  EXPECT_GE(uncovered.responseMs, 750);
  EXPECT_LE(uncovered.responseMs, (program.platform.now() - turnDealt + 1.9) * 1000);
}

TEST(ProgressRecord, APlayedAnswerKeepsItsOctaveAndThePositionAStringTells) {
  // As the trainer hands them over: a played note named by its letter, and
  // given the cell when its string is known.
  Answer onString = Answer::played({45, 5}, 101.25f);
  onString.name = QStringLiteral("A");
  onString.cell = FretCell{5, 5};
  Answer alone = Answer::played({41, std::nullopt}, 101.25f);
  alone.name = QStringLiteral("F");
  const struct {
    const char* what;
    Answer answer;
    const char* text;
    int fret, row;
  } cases[] = {
      {"a button", Answer::button(QStringLiteral("E"), 101.25f), "E", -1, -1},
      {"a press", Answer::press({3, 5}, QStringLiteral("G"), 101.25f), "G", 3, 5},
      {"a pitch alone", alone, "F2", -1, -1},
      {"a pitch on a string", onString, "A2", 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AnswerRecord row =
        recordOf({c.answer, StudyKind::Guess, 14, 52, true, 100.0f}, 1'800'000'000'000, 9);
    EXPECT_EQ(row.answer.toStdString(), c.text);
    EXPECT_EQ(row.fret, c.fret);
    EXPECT_EQ(row.stringRow, c.row);
    EXPECT_EQ(row.responseMs, 1250);
    EXPECT_EQ(row.source, c.answer.source);
    EXPECT_EQ(row.staffEntry, 14);
    EXPECT_EQ(row.midiNote, 52);
    EXPECT_EQ(row.atMs, 1'800'000'000'000);
    EXPECT_EQ(row.instrument, 9);
  }
}

// Name the Position keeps the position it marked, since a name gives none;
// Find by Ear the pitch it sounded, with no staff note asked.
TEST(ProgressRecord, TheBoardStudiesKeepWhatTheyAsked) {
  const struct {
    const char* what;
    JudgedAnswer judged;
    const char* study;
    int fret, row, midi;
  } cases[] = {
      {"a name for a marked position",
       {Answer::button(QStringLiteral("C#"), 101.25f), StudyKind::NamePosition, 0, 61, false,
        100.0f, FretCell{2, 1}},
       "name-position",
       2,
       1,
       61},
      {"a press for a pitch heard",
       {Answer::press({3, 0}, QStringLiteral("G"), 101.25f), StudyKind::FindByEar, 0, 55, false,
        100.0f},
       "find-by-ear",
       3,
       0,
       55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AnswerRecord row = recordOf(c.judged, 1'800'000'000'000, 0);
    EXPECT_EQ(studyName(row.study).toStdString(), c.study);
    EXPECT_EQ(studyFromNumber(static_cast<int>(row.study)), row.study) << "read back as written";
    EXPECT_EQ(row.fret, c.fret);
    EXPECT_EQ(row.stringRow, c.row);
    EXPECT_EQ(row.midiNote, c.midi);
    EXPECT_EQ(row.staffEntry, 0);
  }
  EXPECT_FALSE(studyFromNumber(5).has_value());
}

// Every way out: the last answers reach the file, and the file alone holds
// them (its log folded back and removed), so a copy of it is a full backup.
TEST(ProgressRecord, EveryWayOutLeavesEveryAnswerInTheFileItself) {
  struct WayOut {
    const char* name;
    std::function<void(TestProgram&)> take;
  };
  const WayOut ways[] = {
      {"Esc", [](TestProgram& p) { p.app().forms.get<Form1>().Form_KeyPress(27); }},
      {"closing the main window", [](TestProgram& p) { p.mdi().closeProgram(); }},
      {"a terminate signal",
       [](TestProgram& p) {
         // As the program installs it, ending as closing the main window does.
         // The end is caught inside the event loop, which it must not cross.
         bool ended = false;
         TerminateSignals endOnSignal([&] {
           try {
             p.mdi().closeProgram();
           } catch (const ProgramEnded&) {
             ended = true;
           }
         });
         ::raise(SIGTERM);
         const QDeadlineTimer deadline(5000);
         while (!ended && !deadline.hasExpired())
           QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         if (ended) throw ProgramEnded(0);
       }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    TestProgram program(kSoundOff);
    program.start();
    const QString file = program.dir() + QStringLiteral("/progress.sqlite");
    for (int i = 0; i < 150; ++i)
      program.app().progress.store().record(testing::staffAnswer(1000 + i, 1 + i % 21, i % 2, 800));
    EXPECT_THROW(way.take(program), ProgramEnded);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-shm")));
    const QString copy = program.dir() + QStringLiteral("/backup.sqlite");
    ASSERT_TRUE(QFile::copy(file, copy));
    AnswerStore backup(copy);
    EXPECT_EQ(backup.answers({}).size(), 150u);
  }
}

TEST(ProgressRecord, AProgressFileThatCannotBeWrittenIsToldAndTheStudyGoesOn) {
  ProgramUnderTest p;
  TestProgram& program = p.program;
  // A folder where the file should be: nothing can open it as a database.
  ASSERT_TRUE(QDir(program.dir()).mkpath(QStringLiteral("progress.sqlite")));
  program.start();
  for (int i = 0; i < 3; ++i) {
    const std::int16_t before = p.study().shownEntry;
    program.platform.advance(1.0);
    p.clickButton(p.study().staffLetter);
    EXPECT_NE(p.study().shownEntry, before) << "the next note came";
  }
  EXPECT_TRUE(p.rows().empty());
  // The notice comes from the writer's thread through the event loop.
  for (int i = 0; i < 100 && program.mdi().noticeText().isEmpty(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    program.platform.advance(0.05);
  }
  EXPECT_FALSE(program.mdi().noticeText().isEmpty()) << "one clear notice";
}

// Staff entries drawn over `answers` right answers.
std::map<int, int> drawnOver(ProgramUnderTest& p, int answers) {
  std::map<int, int> drawn;
  for (int i = 0; i < answers; ++i) {
    p.program.platform.advance(1.0);
    p.clickButton(p.study().staffLetter);
    // Written before the next answer, as the seconds between a player's
    // answers allow: the memory's states then have it.
    p.program.app().progress.flush();
    ++drawn[p.study().shownEntry];
  }
  return drawn;
}

TEST(ProgressRecord, PractiseByMemoryIsOffByDefaultThenAsksTheNoteAnsweredWronglyFirstAndMost) {
  // Entry 7 answered wrongly many times in an earlier run.
  auto earlierRun = [](TestProgram& program) {
    AnswerStore store(program.dir() + QStringLiteral("/progress.sqlite"));
    for (int i = 0; i < 20; ++i)
      store.record(testing::staffAnswer(1'700'000'000'000 + i, 7, false, 5000));
  };
  ProgramUnderTest classic, off, on;
  earlierRun(off.program);
  earlierRun(on.program);
  for (ProgramUnderTest* p : {&classic, &off, &on}) p->program.start();

  MDIForm1& menus = on.program.mdi();
  const QList<QAction*> items = menus.optionsMenu()->actions();
  // Options > Instrument... came after it.
  EXPECT_EQ(items.indexOf(menus.weakSpotsAction()) + 1, items.indexOf(menus.instrumentAction()));
  EXPECT_EQ(items.indexOf(menus.weakSpotsAction()), items.indexOf(menus.playToAnswerAction()) + 1);
  EXPECT_FALSE(menus.weakSpotsAction()->isChecked());

  // Off, the draw is the classic one, note for note.
  constexpr int kAnswers = 210;
  std::vector<int> classicNotes, offNotes;
  for (int i = 0; i < kAnswers; ++i) {
    for (ProgramUnderTest* p : {&classic, &off}) {
      p->program.platform.advance(1.0);
      p->clickButton(p->study().staffLetter);
    }
    classicNotes.push_back(classic.study().shownEntry);
    offNotes.push_back(off.study().shownEntry);
  }
  EXPECT_EQ(offNotes, classicNotes);

  menus.weakSpotsAction()->trigger();
  EXPECT_TRUE(menus.weakSpotsAction()->isChecked());
  EXPECT_TRUE(on.program.readIni().contains(QStringLiteral("WeakSpots=1")));
  // The memory is built off the window's thread; until then the draw is the
  // classic one. Once there, the note answered wrongly so often comes first.
  ProgressKeeper& progress = on.program.app().progress;
  for (int i = 0; i < 500 && !progress.readMemory([](const MemoryModel&) {}); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(progress.readMemory([](const MemoryModel&) {}));
  on.program.platform.advance(1.0);
  on.clickButton(on.study().staffLetter);
  EXPECT_EQ(on.study().shownEntry, 7);
  const std::map<int, int> weighted = drawnOver(on, kAnswers);
  const int classicSevens =
      static_cast<int>(std::count(classicNotes.begin(), classicNotes.end(), 7));
  const int weightedSevens = weighted.count(7) ? weighted.at(7) : 0;
  EXPECT_GE(weightedSevens, 3 * std::max(classicSevens, 5) / 2)
      << "entry 7 came " << classicSevens << " times in the classic draw";
  // Every note still comes up.
  EXPECT_EQ(weighted.size(), 21u);

  // The choice is kept: the next start has it on.
  ProgramUnderTest again(on.program.readIni());
  again.program.start();
  EXPECT_TRUE(again.program.mdi().weakSpotsAction()->isChecked());
  EXPECT_TRUE(again.program.app().practiseWeakSpots);
}

}  // namespace
}  // namespace fretlark
