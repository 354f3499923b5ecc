#include "studies/uncover_study.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/mdi_form.h"
#include "fretboard/display_commands.h"
#include "fretboard/fretboard_window.h"
#include "platform/numbers.h"
#include "platform/pause.h"
#include "resources/artwork.h"
#include "studies/staff_notes.h"
#include "studies/staff_window.h"
#include "timing/progress_timer.h"

namespace fretlark {

namespace {

constexpr int kTurnsPerRun = 48;

// Numbers run letter by letter, A to G, each from its highest staff position down.
constexpr std::array<int, 22> kUncoverNoteMap{0, 4,  11, 18, 3,  10, 17, 2,  9, 16, 1,
                                              8, 15, 7,  14, 21, 6,  13, 20, 5, 12, 19};

// The turn's target is kept as its cursor's resource number.
int letterOf(float cursor) {
  return std::clamp(static_cast<int>(cursor) - static_cast<int>(artwork::CursorId::LetterA), 0,
                    artwork::kLetterCursorCount - 1);
}

void EndOfRun(App& app);
void AskForAnotherRun(App& app);
void StartAnotherRun(App& app);

}  // namespace

int UncoverNoteMap(int number) {
  return number >= 1 && number <= 21 ? kUncoverNoteMap[number] : 0;
}

void UncoverMajorNotes_Click(App& app) {
  ReshowFretboard(app, [&app] { UncoverStart(app); });
}

void UncoverStart(App& app) {
  StudyState& st = app.st;
  app.mdi->setCaption(QStringLiteral("UnCover The Notes"));
  app.forms.get<Form1>().Label2->show();
  st.PickCount = 0;
  st.UncoverMode = true;
  st.GuessNotesMode = false;
  st.LetterFound.fill(0);
  st.UncoverTurn = 0;
  // The repeat guard is left as the last run left it: a new run never opens
  // with the letter the previous run ended on.
  NextUncoverNote(app);
}

void NextUncoverNote(App& app) {
  StudyState& st = app.st;
  st.UncoverTurn = static_cast<std::int16_t>(st.UncoverTurn + 1);
  app.port.silence();

  // The turn's letter: below its limit and not the previous turn's. From the
  // 31st draw on the guard matches nothing, so the search always ends.
  for (;;) {
    st.PickCount = static_cast<std::int16_t>(st.PickCount + 1);
    if (st.PickCount > 30) st.LastTargetCursor = kForcedSearchGuard;
    app.platform.reseedFromClock();
    st.LetterPick = static_cast<std::int16_t>(std::floor(app.platform.random() * 7));
    if (st.LetterFound[st.LetterPick] < kLetterLimit[st.LetterPick]) {
      const artwork::CursorId cursor = artwork::letterCursorId(st.LetterPick);
      app.forms.get<Form2>().setPointer(artwork::loadCursor(cursor));
      st.TargetCursor = static_cast<float>(static_cast<int>(cursor));
    }
    if (st.LastTargetCursor != st.TargetCursor) break;
  }
  st.PickCount = 0;

  if (st.UncoverTurn == kTurnsPerRun + 1) {
    EndOfRun(app);
    return;
  }

  const int letter = letterOf(st.TargetCursor);
  st.LetterFound[letter] += 1;
  Form1& staff = app.forms.get<Form1>();
  staff.Label1->hide();

  // A staff note of the letter, at another position than the last note.
  for (;;) {
    app.platform.reseedFromClock();
    st.StaffPick = static_cast<std::int16_t>(std::floor(app.platform.random() * 6));
    const int number = st.LetterStaffNotes[letter][st.StaffPick];
    st.ClickedNote = QString::number(number);
    HideLedgerLines(app);
    TakeStaffEntry(app, UncoverNoteMap(number));
    if (st.StaffTop != st.LastStaffTop) break;
    HideLedgerLines(app);
  }

  staff.Label2->setText(st.StaffNote);
  staff.Label2->setTopTwips(st.StaffTop - 115);
  PlaceNoteHead(app);
  st.LastStaffTop = st.StaffTop;
  st.LastTargetCursor = st.TargetCursor;

  if (st.StartupDone) SoundStaffNote(app, {});
}

namespace {

void EndOfRun(App& app) {
  app.forms.get<Form2>().setPointer(QCursor(Qt::ArrowCursor));
  HideLedgerLines(app);
  NewStaffNote(app, [&app] { AskForAnotherRun(app); });
}

void AskForAnotherRun(App& app) {
  StudyState& st = app.st;
  // Referring to the stopwatch opens it if it was closed: the run's time shows.
  app.forms.get<Form4>().Timer1->setEnabled(false);

  MessageBoxRequest question;
  question.text = QStringLiteral("Would You Like To Do It Again ?");
  question.title = QStringLiteral("UnCover");
  question.buttons = MessageBoxRequest::Buttons::YesNo;
  if (app.platform.messageBox(question) != kAnswerYes) {
    app.forms.unload<Form2>();
    HideLedgerLines(app);
    NewStaffNote(app);
    return;
  }

  st.LetterFound.fill(0);
  st.UncoverTurn = 0;
  st.PickCount = 0;
  Form2& board = app.forms.get<Form2>();
  st.SavedFretTop = toInt16(board.Top());
  st.SavedFretLeft = toInt16(board.Left());
  app.forms.unload<Form2>();
  PauseThen(app.platform, st.PauseStart, kFretboardReshowPauseSeconds,
            [&app] { StartAnotherRun(app); });
}

void StartAnotherRun(App& app) {
  StudyState& st = app.st;
  {
    // What this dispatch starts runs to its end before the run goes on.
    ModalLoopScope ownLoop;
    app.platform.dispatchEvents(0);
  }
  // Back where it stood, even if the main window was resized meanwhile.
  Form2& fresh = app.forms.get<Form2>();
  fresh.setTop(st.SavedFretTop);
  fresh.setLeft(st.SavedFretLeft);
  app.forms.get<Form1>().Label2->show();
  NextUncoverNote(app);
}

}  // namespace

}  // namespace fretlark
