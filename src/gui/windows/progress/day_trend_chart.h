#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "core/progress/answer_queries.h"
#include "gui/windows/progress/day_chart.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace fretlark {

// The answers day by day: how many, the share right and the median response
// time, each line on its own axis. Drawn by the charts module (day_chart.h),
// loaded as the chart is made; without the module the chart's place says why.
class DayTrendChart : public QWidget {
  Q_OBJECT
 public:
  explicit DayTrendChart(QWidget* parent);
  void showDays(const std::vector<DayStats>& days);

  // The chart drawn, or null (and the text saying why) when the module
  // could not be loaded.
  QChartView* view() const { return chart_ ? chart_->view() : nullptr; }
  QChart* chart() const { return chart_ ? chart_->chart() : nullptr; }
  QString unavailable() const { return why_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  DayChart* chart_ = nullptr;  // owned by its view, a child of this widget
  QLabel* reason_ = nullptr;
  QString why_;
};

}  // namespace fretlark
