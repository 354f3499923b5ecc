#include "studies/guess_study.h"

#include "app/app.h"
#include "app/mdi_form.h"
#include "fretboard/display_commands.h"
#include "fretboard/fretboard_window.h"
#include "resources/artwork.h"

namespace fretlark {

void GuessFretPostion_Click(App& app) {
  ReshowFretboard(app, [&app] { GuessStart(app); });
}

void GuessStart(App& app) {
  app.mdi->setCaption(QStringLiteral("Guess The Notes"));
  app.forms.get<Form2>().setPointer(artwork::loadCursor(artwork::CursorId::Plectrum));
  app.st.GuessNotesMode = true;
  app.st.UncoverMode = false;
  // The note already on the staff is the first one to find.
  app.forms.get<Form2>().setVisibleState(true);
}

}  // namespace fretlark
