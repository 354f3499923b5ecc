/*
 * Carries out the fretboard menu's display commands, each one run through ReshowFretboard so the
 * trainer reshows the board before the change is applied. The note-name commands set SharpsMode,
 * relabel the accidental labels from AccidentalTable, set the caption, and show every name with
 * the markers hidden. Major Notes shows the names but hides the accidentals. Hide unloads the
 * board window.
 */
#include "fretboard/display_commands.h"

#include "app/app.h"
#include "app/mdi_form.h"
#include "fretboard/fretboard_model.h"
#include "fretboard/fretboard_window.h"
#include "platform/pause.h"

namespace fretlark {

namespace {

// Every note and open-string name shown, every marker gone.
void ShowAllNames(Form2& board) {
  for (auto* label : board.Label2) label->show();
  for (auto* marker : board.Shape2) marker->hide();
  for (auto* label : board.Label1) label->show();
}

// The two note-name commands differ only in how accidentals are named.
void ShowNoteNames(App& app, bool sharps, const QString& caption) {
  // sharps and caption are copied into the callback, so it holds its own values rather than this
  // call's arguments.
  ReshowFretboard(app, [&app, sharps, caption] {
    app.st.SharpsMode = sharps;
    // SharpsMode is set first because ApplyAccidentals reads it.
    ApplyAccidentals(app);
    app.mdi->setCaption(caption);
    ShowAllNames(app.forms.get<Form2>());
  });
}

}  // namespace

void ReshowFretboard(App& app, AfterPause then) {
  app.trainer.reshowFretboard(std::move(then));
}

void ApplyAccidentals(App& app) {
  Form2& board = app.forms.get<Form2>();
  const bool sharps = app.st.SharpsMode;
  // Only the 30 accidental labels are changed here; the natural labels keep their text.
  for (const AccidentalName& name : AccidentalTable())
    board.Label2[name.index]->setText(sharps ? name.sharp : name.flat);
}

void NoteNames_Click(App& app) {
  ShowNoteNames(app, true, QStringLiteral("Fret Board With Sharps"));
}

void GuessNoteFlat_Click(App& app) {
  ShowNoteNames(app, false, QStringLiteral("Fret Board With Flats"));
}

void MajorNotes_Click(App& app) {
  ReshowFretboard(app, [&app] {
    app.mdi->setCaption(QStringLiteral("Major Notes"));
    Form2& board = app.forms.get<Form2>();
    ShowAllNames(board);
    // The accidental labels keep their designed (sharp) captions, hidden.
    for (const AccidentalName& name : AccidentalTable()) board.Label2[name.index]->hide();
    board.setVisibleState(true);
  });
}

void HideFretBoard_Click(App& app) {
  app.forms.unload<Form2>();
}

}  // namespace fretlark
