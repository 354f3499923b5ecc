/*
 * Builds the Help guide: a fixed-size child form whose only content is a read-only text browser
 * filled with guideHtml(), placed over the main frame when it loads. The window and anything else
 * calling guideHtml() read the same translated text.
 */
#include "gui/windows/guide/guide_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/windowing/main_frame.h"

namespace fretlark {

GuideWindow::GuideWindow(const MainFrame& frame)
    : ChildForm(tr("Fretlark Guide"), Frame::FixedSingle, 7200, 5400, true), frame_(frame) {
  auto* layout = new QVBoxLayout(this);
  // With no margins the browser fills the whole form.
  layout->setContentsMargins(0, 0, 0, 0);
  Text1 = new QTextBrowser(this);
  // With automatic link opening off, a clicked link does not load another page in place of the
  // guide.
  Text1->setOpenLinks(false);
  Text1->setHtml(guideHtml());
  Text1->setAccessibleName(tr("Guide"));
  layout->addWidget(Text1);
}

void GuideWindow::Form_Load() {
  // Where About stands: centred across, a third of the way down.
  const MainFrame& mdi = frame_;
  // Centred across and a third of the way down: a frame 9600 wide gives x = (9600 - 7200) / 2 =
  // 1200. std::max stops at 0 when the frame is smaller than the window, so the corner never goes
  // above or left of it.
  moveTo(std::max(0.0, (mdi.Width() - Width()) / 2), std::max(0.0, (mdi.Height() - Height()) / 3));
}

QString GuideWindow::guideHtml() {
  // The whole guide is one tr() string, so a translation replaces it as a unit, markup included.
  return tr(
      "<h3>Studies</h3>"
      "<p><b>Staff notes</b>: the staff window shows one note. Name it with the buttons C to B "
      "(or the letter keys); a right answer brings the next note, a wrong one asks you to try "
      "again.</p>"
      "<p><b>Guess Notes</b> (Fret Board &#8594; Studys): click, or reach with the arrow keys "
      "and Enter, any position of the staff note's letter on the fretboard.</p>"
      "<p><b>Uncover Notes</b> (Fret Board &#8594; Studys): the cursor shows a letter; find "
      "every position of it. Each find shows its name; 48 turns uncover the board.</p>"
      "<p><b>Fret Board</b> menu: show every note name with sharps or flats, the natural notes "
      "only, or hide the board.</p>"
      "<h3>Windows</h3>"
      "<p><b>Score</b>: time a round (30 seconds to 3 minutes) or count tries. "
      "<b>Progress Timer</b> (Options): a stopwatch for your practice.</p>"
      "<p><b>Progress</b> (Options): how well you know each position and staff note, as heat "
      "maps, and your answers day by day; export them as CSV.</p>"
      "<p><b>Play to Answer</b> (Options): answer by playing a guitar into the sound card or "
      "a MIDI instrument. While it listens, the bottom of the main window says so.</p>"
      "<p><b>Practise by Memory</b> (Options): the staff study and Guess Notes ask next the note "
      "or position you are most likely to have forgotten by now, and bring in new ones a few at "
      "a time.</p>"
      "<p><b>Sound</b>: choose the device (the built-in synthesizer or a MIDI port) and the "
      "instrument, or turn the sound off.</p>"
      "<h3>Keyboard</h3>"
      "<p>F10 opens the menus, and so does Alt alone with the arrow keys; Alt with the "
      "underlined letter opens that menu. "
      "Esc in the staff window ends the program.</p>");
}

}  // namespace fretlark
