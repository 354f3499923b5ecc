#pragma once

#include <QChartView>
#include <vector>

#include "core/progress/answer_queries.h"

QT_BEGIN_NAMESPACE
class QCategoryAxis;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace fretlark {

// The answers day by day: how many, the share right and the median response
// time, each line on its own axis.
class DayTrendChart : public QChartView {
  Q_OBJECT
 public:
  explicit DayTrendChart(QWidget* parent);
  void showDays(const std::vector<DayStats>& days);

 private:
  QLineSeries* answersSeries_;
  QLineSeries* accuracySeries_;
  QLineSeries* recallSeries_ = nullptr;  // the memory's predicted average recall at each day's end
  QLineSeries* medianSeries_;
  QCategoryAxis* dayAxis_;  // one place per day, each date written once
  QValueAxis* answersAxis_;
  QValueAxis* accuracyAxis_;
  QValueAxis* medianAxis_;
};

}  // namespace fretlark
