/*
 * Wraps the chart from the charts module in a widget of its own. The constructor loads the
 * module's entry and asks it for a chart of this version; when either step fails, a wrapped,
 * centred label giving the reason takes the chart's place. Later calls pass days through to the
 * chart and keep whichever child exists sized to this widget.
 */
#include "gui/windows/progress/day_trend_chart.h"

#include <QResizeEvent>

#include "core/platform/module_loader.h"

namespace fretlark {

DayTrendChart::DayTrendChart(QWidget* parent) : QWidget(parent) {
  setAccessibleName(tr("Trend over days"));
  const QString name = QStringLiteral("fretlark-charts.so");
  const QString purpose = QStringLiteral("The day-by-day chart");
  auto make = reinterpret_cast<MakeDayChart>(loadModuleEntry(name, kDayChartEntry, purpose, why_));
  if (make != nullptr) {
    chart_ = make(kDayChartVersion, this);
    if (chart_ == nullptr)
      why_ = QStringLiteral("%1 needs %2 of this version of the program, and the one found is not")
                 .arg(purpose, name);
  }
  if (chart_ != nullptr) {
    setFocusProxy(chart_->widget());
    return;
  }
  // The rest of the window works without it: said in the chart's place.
  reason_ = new QLabel(why_ + QLatin1Char('.'), this);
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignCenter);
  setAccessibleDescription(why_);
}

void DayTrendChart::showDays(const std::vector<DayStats>& days) {
  if (chart_) chart_->showDays(days);
}

void DayTrendChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Neither child is in a layout, so every resize sets its geometry by hand, and the label keeps
  // an 8-pixel inset on each side.
  if (chart_) chart_->widget()->setGeometry(rect());
  if (reason_) reason_->setGeometry(rect().adjusted(8, 8, -8, -8));
}

}  // namespace fretlark
