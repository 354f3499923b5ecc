#include "gui/windows/fretboard/display_commands.h"

#include "core/instrument/fretboard_model.h"
#include "core/trainer/trainer.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windows/fretboard/fretboard_window.h"

namespace fretlark {

namespace {

// Every note and open-string name shown, every marker gone.
void ShowAllNames(Form2& board) {
  for (auto* label : board.Label2) label->show();
  for (auto* marker : board.Shape2) marker->hide();
  for (auto* label : board.Label1) label->show();
}

}  // namespace

void FretboardDisplay::showNoteNames(bool sharps, const QString& caption) {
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
  for (const AccidentalName& name : accidentalTable())
    board.Label2[name.index]->setText(sharpsMode_ ? name.sharp : name.flat);
}

void FretboardDisplay::showSharps() {
  showNoteNames(true, QStringLiteral("Fret Board With Sharps"));
}

void FretboardDisplay::showFlats() {
  showNoteNames(false, QStringLiteral("Fret Board With Flats"));
}

void FretboardDisplay::showNaturals() {
  reshowFretboard([this] {
    frame_.setCaption(QStringLiteral("Major Notes"));
    Form2& board = forms_.get<Form2>();
    ShowAllNames(board);
    // The accidental labels keep their designed (sharp) captions, hidden.
    for (const AccidentalName& name : accidentalTable()) board.Label2[name.index]->hide();
    board.setVisibleState(true);
  });
}

void FretboardDisplay::hideFretboard() {
  forms_.unload<Form2>();
}

}  // namespace fretlark
