/*
 * Draws the colour key of the Progress window's heat maps: the words weak and known on either side
 * of a gradient taken from the heat palette, a swatch of the no-answers colour, and a line saying
 * what accuracy and recall measure. The constructor puts the same explanation, with the answer
 * count, into the accessible description.
 */
#include "gui/windows/progress/knowledge_legend.h"

#include <QLinearGradient>
#include <QPainter>

#include "gui/windowing/twips.h"
#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

KnowledgeLegend::KnowledgeLegend(QWidget* parent, int lastAnswers)
    : QWidget(parent), lastAnswers_(lastAnswers) {
  setAccessibleName(tr("Legend"));
  setAccessibleDescription(
      tr("Colours from dark purple (weak) through teal to yellow (known); light "
         "grey: no answers yet. Accuracy counts each position's and note's last %1 "
         "answers, right and quick; recall is the memory's prediction of how likely "
         "you are to know it now.")
          .arg(lastAnswers_));
  // Reads back the description just set, so the hover text and the screen reader give the same
  // words.
  setToolTip(accessibleDescription());
}

void KnowledgeLegend::paintEvent(QPaintEvent*) {
  // One strip: weak, the scale, known, then the colour of no answers; what
  // the two kinds of map measure below it.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(twipsRect(0, 0, 540, 240), Qt::AlignLeft | Qt::AlignVCenter, tr("weak"));
  const QRect bar = twipsRect(540, 0, 1800, 240);
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  // Nine stops at 0, 1/8, …, 1, each taking the palette's own colour, so the strip follows the
  // palette's curve.
  for (int i = 0; i <= 8; ++i) gradient.setColorAt(i / 8.0, knowledgeColour(i / 8.0));
  painter.fillRect(bar, gradient);
  // Shrunk by one pixel so the outline's right and bottom edges fall inside the filled area.
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(2400, 0, 600, 240), Qt::AlignLeft | Qt::AlignVCenter, tr("known"));
  const QRect none = twipsRect(3060, 0, 300, 240);
  painter.fillRect(none, noAnswersColour());
  painter.drawRect(none.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(3420, 0, 1080, 240), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("no answers"));
  painter.drawText(
      twipsRect(0, 270, 4500, 270), Qt::AlignLeft | Qt::AlignVCenter,
      tr("accuracy: last %1 answers; recall: chance of knowing it now").arg(lastAnswers_));
}

}  // namespace fretlark
