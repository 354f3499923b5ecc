/*
 * Holds the 21 treble-staff positions and the steps that put one on screen and sound it.
 * TakeStaffEntry copies an entry's head top, letter and MIDI note into the study state and shows
 * its ledger lines. PlaceNoteHead then moves the head and stem to that top, and SoundStaffNote
 * plays the note through its pause. NewStaffNote chains these with a random pick. Ledger lines are
 * only ever shown here, so a pick that is thrown away has its lines hidden again.
 */
#include "studies/staff_notes.h"

#include <cmath>

#include "app/app.h"
#include "platform/pause.h"
#include "studies/staff_window.h"

namespace fretlark {

// Entry 0 is a blank so that positions index the table directly. Tops grow downward by 100 or 140
// twips a step, and ledger numbers index Line3.
const std::array<StaffNoteEntry, 22>& StaffNoteTable() {
  static const std::array<StaffNoteEntry, 22> table{{
      {0, ' ', 0, {}},
      {640, 'D', 74, {0, 1}},
      {780, 'C', 72, {0, 1}},
      {900, 'B', 71, {1}},
      {1040, 'A', 69, {1}},
      {1140, 'G', 67, {}},
      {1280, 'F', 65, {}},
      {1380, 'E', 64, {}},
      {1520, 'D', 62, {}},
      {1620, 'C', 60, {}},
      {1760, 'B', 59, {}},
      {1860, 'A', 57, {}},
      {1960, 'G', 55, {}},
      {2100, 'F', 53, {}},
      {2200, 'E', 52, {}},
      {2340, 'D', 50, {}},
      {2440, 'C', 48, {2}},
      {2580, 'B', 47, {2}},
      {2680, 'A', 45, {2, 3}},
      {2820, 'G', 43, {2, 3}},
      {2920, 'F', 41, {2, 3, 4}},
      {3060, 'E', 40, {2, 3, 4}},
  }};
  return table;
}

void HideLedgerLines(App& app) {
  Form1& staff = app.forms.get<Form1>();
  for (auto* line : staff.Line3) line->hide();
}

void TakeStaffEntry(App& app, int entry) {
  const StaffNoteEntry& e = StaffNoteTable().at(static_cast<size_t>(entry));
  app.st.StaffTop = e.top;
  app.st.StaffNote = QString(QChar(e.letter));
  app.st.StaffMidiNote = e.midiNote;
  Form1& staff = app.forms.get<Form1>();
  // Lines of an earlier entry stay shown; hiding them is the caller's job.
  for (int ledger : e.ledgers) staff.Line3[ledger]->show();
}

void PlaceNoteHead(App& app) {
  Form1& staff = app.forms.get<Form1>();
  const int top = app.st.StaffTop;
  staff.Shape1->setTopTwips(top);
  // The stem runs from 530 twips above the head's top down to 100 below it.
  staff.Line2->setY2(top + 100);
  staff.Line2->setY1(top - 530);
}

void SoundStaffNote(App& app, AfterPause then) {
  app.port.noteOn(0, app.st.StaffMidiNote, kNoteOnVelocity);
  // The note held then: a nested note's, if one started during the pause.
  auto noteOff = [&app] { app.port.noteOff(0, app.st.StaffMidiNote); };
  if (!then) {
    // Every such remainder is the same note-off, so a long run of answers,
    // each inside the last one's pause, waits as one.
    PauseThen(app.platform, app.st.PauseStart, kNotePauseSeconds, noteOff, &app.st.StaffMidiNote);
    return;
  }
  PauseThen(app.platform, app.st.PauseStart, kNotePauseSeconds, [noteOff, then = std::move(then)] {
    noteOff();
    then();
  });
}

void NewStaffNote(App& app, AfterPause then) {
  StudyState& st = app.st;
  Form1& staff = app.forms.get<Form1>();
  staff.Label1->hide();
  app.port.silence();
  for (;;) {
    app.platform.reseedFromClock();
    // A draw r becomes floor(21r + 1); for example, r = 0.5 gives entry 11.
    st.StaffPick = static_cast<std::int16_t>(std::floor(app.platform.random() * 21 + 1));
    TakeStaffEntry(app, st.StaffPick);
    // Every entry has its own top, so an equal top means the same position as last time, and the
    // loop draws again.
    if (st.StaffTop != st.LastStaffTop) break;
    HideLedgerLines(app);
  }
  PlaceNoteHead(app);
  st.LastStaffTop = st.StaffTop;
  // Before start-up is done the note is only drawn, not sounded, and `then` runs at once.
  if (!st.StartupDone) {
    if (then) then();
    return;
  }
  SoundStaffNote(app, std::move(then));
}

}  // namespace fretlark
