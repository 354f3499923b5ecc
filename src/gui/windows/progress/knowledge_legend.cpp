#include "gui/windows/progress/knowledge_legend.h"

#include <QLinearGradient>
#include <QPainter>

#include "gui/windowing/twips.h"
#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

KnowledgeLegend::KnowledgeLegend(QWidget* parent, int lastAnswers)
    : QWidget(parent), lastAnswers_(lastAnswers) {
  setAccessibleName(QStringLiteral("Legend"));
  setAccessibleDescription(
      QStringLiteral("Colours from dark purple (weak: wrong or slow) through teal to yellow "
                     "(known: right and quick); light grey: no answers yet. Each position and "
                     "note counts its last %1 answers.")
          .arg(lastAnswers_));
  setToolTip(accessibleDescription());
}

void KnowledgeLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(twipsRect(0, 0, 2640, 300), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("How well known"));
  const QRect bar = twipsRect(0, 360, 2400, 300);
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  for (int i = 0; i <= 8; ++i) gradient.setColorAt(i / 8.0, knowledgeColour(i / 8.0));
  painter.fillRect(bar, gradient);
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(0, 690, 1200, 270), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("weak"));
  painter.drawText(twipsRect(1200, 690, 1200, 270), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("known"));
  const QRect none = twipsRect(0, 1080, 300, 270);
  painter.fillRect(none, noAnswersColour());
  painter.drawRect(none.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(390, 1080, 2200, 270), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("no answers yet"));
  painter.drawText(
      twipsRect(0, 1440, 2640, 600), Qt::AlignLeft | Qt::TextWordWrap,
      QStringLiteral("right and quick answers over the last %1 of each").arg(lastAnswers_));
}

}  // namespace fretlark
