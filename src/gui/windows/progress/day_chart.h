#pragma once

#include <vector>

#include "core/progress/answer_queries.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QWidget;
QT_END_NAMESPACE

namespace fretlark {

// The day-by-day chart as the charts module (fretlark-charts.so) draws it
// with Qt Charts: the module is loaded when the Progress window first opens,
// so that a start maps Qt Charts and its OpenGL libraries only then.
class DayChart {
 public:
  virtual ~DayChart() = default;
  // The chart's widget, a child of the parent it was made with, as a widget
  // and as the chart view it is (for a caller that links Qt Charts itself).
  virtual QWidget* widget() = 0;
  virtual QChartView* view() = 0;
  virtual QChart* chart() = 0;
  virtual void showDays(const std::vector<DayStats>& days) = 0;
};

// The module's one entry point: the chart in `parent` (which owns it), or
// null when the program was built with another version of the interface.
inline constexpr int kDayChartVersion = 1;
inline constexpr const char* kDayChartEntry = "fretlark_make_day_chart";
using MakeDayChart = DayChart* (*)(int version, QWidget* parent);

}  // namespace fretlark
