/*
 * Draws one heat-map entry as either a filled, outlined box or an antialiased disc in its current
 * colour, keeping its tooltip and accessible description in step with what it shows. showStats
 * colours it from answer statistics and showRecall from a predicted recall, and each call replaces
 * the other's colour and text.
 */
#include "gui/windows/progress/knowledge_cell.h"

#include <QCoreApplication>

#include <QPainter>
#include <cmath>

#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

namespace {

QString numbersText(const NoteStats& stats) {
  if (stats.answers == 0)
    return QCoreApplication::translate("fretlark::KnowledgeCell", "no answers yet");
  // The median is shown in seconds to one decimal place, so 1234 ms reads as 1.2.
  const int percent = static_cast<int>(std::lround(100.0 * stats.accuracy()));
  return QCoreApplication::translate("fretlark::KnowledgeCell",
                                     "%1 of %2 right (%3 %), median %4 s")
      .arg(stats.right)
      .arg(stats.answers)
      .arg(percent)
      .arg(QString::number(stats.medianMs / 1000.0, 'f', 1));
}

}  // namespace

KnowledgeCell::KnowledgeCell(QWidget* parent, Shape shape, QString name)
    : QWidget(parent), shape_(shape), name_(std::move(name)), colour_(noAnswersColour()) {
  setAccessibleName(name_);
  showStats({});
}

void KnowledgeCell::showStats(const NoteStats& stats) {
  colour_ = colourFor(knowledge(stats));
  const QString numbers = numbersText(stats);
  setToolTip(name_ + QStringLiteral("\n") + numbers);
  setAccessibleDescription(numbers);
  update();
}

void KnowledgeCell::showRecall(const std::optional<double>& recall) {
  colour_ = colourFor(recall);
  // The recall is shown as a whole percentage, so 0.876 reads as 88 %.
  const QString text = recall ? tr("predicted recall now %1 %").arg(std::lround(100.0 * *recall))
                              : tr("never answered");
  setToolTip(name_ + QStringLiteral("\n") + text);
  setAccessibleDescription(text);
  update();
}

void KnowledgeCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (shape_ == Shape::Box) {
    painter.fillRect(rect(), colour_);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // The outline is pulled in by one pixel at the right and bottom so that it falls inside the
    // widget's rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour_);
  painter.setPen(QPen(Qt::black, 1));
  // The half-pixel inset keeps the antialiased one-pixel outline within the widget's bounds.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace fretlark
