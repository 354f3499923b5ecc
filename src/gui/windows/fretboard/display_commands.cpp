/*
 * Carries out the Fret Board menu's display commands by handing the trainer a callback through
 * reshowFretboard, so each command's caption and label changes land on a board that has just been
 * closed and loaded again. The sharp-or-flat choice is kept in sharpsMode_ on this object rather
 * than on the board, and applyAccidentals reads it to rename only the positions that are not
 * natural.
 */
#include "gui/windows/fretboard/display_commands.h"

#include <QCoreApplication>

#include "core/instrument/fretboard_model.h"
#include "core/trainer/trainer.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windows/fretboard/fretboard_window.h"

namespace fretlark {

namespace {

// Every note and open-string name shown, every marker gone.
void ShowAllNames(Form2& board) {
  // The markers are hidden so that none covers the label of the position it sits on.
  for (auto* label : board.Label2) label->show();
  for (auto* marker : board.Shape2) marker->hide();
  for (auto* label : board.Label1) label->show();
}

}  // namespace

void FretboardDisplay::showNoteNames(bool sharps, const QString& caption) {
  // sharps and caption are copied into the callback because it runs only after the pause, when the
  // caller's caption reference may be gone.
  reshowFretboard([this, sharps, caption] {
    sharpsMode_ = sharps;
    applyAccidentals();
    frame_.setCaption(caption);
    ShowAllNames(forms_.get<Form2>());
  });
}

void FretboardDisplay::reshowFretboard(AfterPause then) {
  trainer_.reshowFretboard(std::move(then));
}

void FretboardDisplay::applyAccidentals() {
  Form2& board = forms_.get<Form2>();
  const BoardGeometry& g = board.geometry();
  for (int i = 0; i < g.labelCount(); ++i) {
    const FretCell cell = g.cellOfLabel(i);
    // Natural positions keep the captions they were built with; only the accidentals depend on the
    // mode.
    if (g.instrument().isNatural(cell)) continue;
    const int midi = g.instrument().midiNote(cell);
    board.setNoteText(board.Label2[static_cast<std::size_t>(i)],
                      sharpsMode_ ? pitchName(midi) : flatName(midi));
  }
}

void FretboardDisplay::showSharps() {
  showNoteNames(true, QCoreApplication::translate("FretboardDisplay", "Fret Board With Sharps"));
}

void FretboardDisplay::showFlats() {
  showNoteNames(false, QCoreApplication::translate("FretboardDisplay", "Fret Board With Flats"));
}

void FretboardDisplay::showNaturals() {
  reshowFretboard([this] {
    frame_.setCaption(QCoreApplication::translate("FretboardDisplay", "Major Notes"));
    Form2& board = forms_.get<Form2>();
    ShowAllNames(board);
    // The accidental labels keep their designed (sharp) captions, hidden.
    const BoardGeometry& g = board.geometry();
    for (int i = 0; i < g.labelCount(); ++i)
      if (!g.instrument().isNatural(g.cellOfLabel(i)))
        board.Label2[static_cast<std::size_t>(i)]->hide();
    board.setVisibleState(true);
  });
}

void FretboardDisplay::hideFretboard() {
  forms_.unload<Form2>();
}

}  // namespace fretlark
