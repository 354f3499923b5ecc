// The charts module (fretlark-charts.so): the Progress window's day-by-day
// chart drawn with Qt Charts, in a library of its own so that a start maps
// Qt Charts and its OpenGL libraries only once the window opens (day_chart.h).

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/windows/progress/day_chart.h"
#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

namespace {

// The answers day by day: how many, the share right and the median response
// time, each line on its own axis.
class DayChartView final : public QChartView, public DayChart {
 public:
  explicit DayChartView(QWidget* parent);
  QWidget* widget() override { return this; }
  QChartView* view() override { return this; }
  QChart* chart() override { return QChartView::chart(); }
  void showDays(const std::vector<DayStats>& days) override;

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

DayChartView::DayChartView(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* chart = this->chart();
  chart->setTitle(QCoreApplication::translate("fretlark::DayTrendChart", "Day by day"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(2, 2, 2, 2));
  answersSeries_ = new QLineSeries;
  answersSeries_->setName(QCoreApplication::translate("fretlark::DayTrendChart", "answers"));
  accuracySeries_ = new QLineSeries;
  accuracySeries_->setName(QCoreApplication::translate("fretlark::DayTrendChart", "% right"));
  medianSeries_ = new QLineSeries;
  medianSeries_->setName(QCoreApplication::translate("fretlark::DayTrendChart", "median s"));
  recallSeries_ = new QLineSeries;
  recallSeries_->setName(QCoreApplication::translate("fretlark::DayTrendChart", "recall %"));
  // The palette's ends, and a dashed middle, so the lines differ without colour too.
  answersSeries_->setPen(QPen(knowledgeColour(0.0), 2));
  accuracySeries_->setPen(QPen(knowledgeColour(0.55), 2, Qt::DashLine));
  medianSeries_->setPen(QPen(QColor(0xc0, 0x90, 0x00), 2, Qt::DotLine));
  recallSeries_->setPen(QPen(QColor(0xb0, 0x30, 0x60), 2, Qt::DashDotLine));
  for (QLineSeries* series : {answersSeries_, accuracySeries_, medianSeries_, recallSeries_}) {
    series->setPointsVisible(true);
    chart->addSeries(series);
  }
  // Days are counted from the first one shown, so that a date is written
  // once whatever the clock does (a time axis puts its ticks at even
  // intervals, and several fell on one day).
  dayAxis_ = new QCategoryAxis;
  dayAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(dayAxis_, Qt::AlignBottom);
  accuracyAxis_ = new QValueAxis;
  accuracyAxis_->setRange(0, 100);
  accuracyAxis_->setTickCount(5);
  accuracyAxis_->setLabelFormat(QStringLiteral("%d"));
  // The share right and the memory's predicted recall, both in percent.
  accuracyAxis_->setTitleText(
      QCoreApplication::translate("fretlark::DayTrendChart", "% right, recall"));
  chart->addAxis(accuracyAxis_, Qt::AlignLeft);
  // The right-hand axes are titled, and their grids would only cross the
  // left one's.
  answersAxis_ = new QValueAxis;
  answersAxis_->setLabelFormat(QStringLiteral("%d"));
  answersAxis_->setTitleText(QCoreApplication::translate("fretlark::DayTrendChart", "answers"));
  answersAxis_->setGridLineVisible(false);
  chart->addAxis(answersAxis_, Qt::AlignRight);
  medianAxis_ = new QValueAxis;
  medianAxis_->setLabelFormat(QStringLiteral("%g"));
  medianAxis_->setTitleText(QCoreApplication::translate("fretlark::DayTrendChart", "median s"));
  medianAxis_->setGridLineVisible(false);
  chart->addAxis(medianAxis_, Qt::AlignRight);
  for (QValueAxis* axis : {accuracyAxis_, answersAxis_, medianAxis_}) {
    QFont small = axis->titleFont();
    small.setPointSizeF(7);
    axis->setTitleFont(small);
  }
  for (QLineSeries* series : {answersSeries_, accuracySeries_, medianSeries_, recallSeries_})
    series->attachAxis(dayAxis_);
  answersSeries_->attachAxis(answersAxis_);
  accuracySeries_->attachAxis(accuracyAxis_);
  recallSeries_->attachAxis(accuracyAxis_);
  medianSeries_->attachAxis(medianAxis_);
  setRenderHint(QPainter::Antialiasing);
  // The series' dots are items of their own: a partial update after a new
  // filter left the last filter's dots standing.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setAccessibleName(QCoreApplication::translate("fretlark::DayTrendChart", "Trend over days"));
}

// An axis top of at least `most` at a round step: 1, 2 or 5 times a power of
// ten and no smaller than `smallestStep`, in at most `ticks` - 1 steps. Gives
// the top and the number of ticks.
std::pair<double, int> roundAxis(double most, int ticks, double smallestStep) {
  most = std::max(most, smallestStep);
  const double rough = std::max(most / (ticks - 1), smallestStep);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * power;
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough - 1e-9) {
      step = factor * power;
      break;
    }
  const int steps = static_cast<int>(std::ceil(most / step - 1e-9));
  return {step * steps, steps + 1};
}

void DayChartView::showDays(const std::vector<DayStats>& days) {
  const QDate first = days.empty() ? QDate::currentDate() : days.front().day;
  const QDate last = days.empty() ? QDate::currentDate() : days.back().day;
  QList<QPointF> answers, accuracy, median, recall;
  int mostAnswers = 1;
  double slowest = 1;
  for (const DayStats& day : days) {
    const double x = static_cast<double>(first.daysTo(day.day));
    answers.append({x, static_cast<double>(day.answers)});
    accuracy.append({x, day.answers ? 100.0 * day.right / day.answers : 0.0});
    median.append({x, day.medianMs / 1000.0});
    if (day.meanRecall >= 0) recall.append({x, 100.0 * day.meanRecall});
    mostAnswers = std::max(mostAnswers, day.answers);
    slowest = std::max(slowest, day.medianMs / 1000.0);
  }
  // The old points go first: a series never holds the last filter's days
  // while the axes already span the new ones.
  for (QLineSeries* series : {answersSeries_, accuracySeries_, medianSeries_, recallSeries_})
    series->clear();

  // A date under its day, every day up to a week and evenly spaced beyond.
  const int span = static_cast<int>(first.daysTo(last));
  for (const QString& label : dayAxis_->categoriesLabels()) dayAxis_->remove(label);
  dayAxis_->setStartValue(-0.5);
  const int every = span / 7 + 1;
  for (int d = 0; d <= span; d += every)
    dayAxis_->append(first.addDays(d).toString(QStringLiteral("d MMM")), d);
  dayAxis_->setRange(-0.5, span + 0.5);

  const auto [answersTop, answersTicks] = roundAxis(mostAnswers, 6, 1.0);
  answersAxis_->setRange(0, answersTop);
  answersAxis_->setTickCount(answersTicks);
  const auto [medianTop, medianTicks] = roundAxis(slowest, 6, 0.5);
  medianAxis_->setRange(0, medianTop);
  medianAxis_->setTickCount(medianTicks);

  answersSeries_->replace(answers);
  accuracySeries_->replace(accuracy);
  medianSeries_->replace(median);
  recallSeries_->replace(recall);
  setAccessibleDescription(
      days.empty()
          ? QCoreApplication::translate("fretlark::DayTrendChart", "no answers in this period")
          : QCoreApplication::translate("fretlark::DayTrendChart", "%1 days, from %2 to %3")
                .arg(days.size())
                .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
}

}  // namespace

}  // namespace fretlark

extern "C" __attribute__((visibility("default"))) fretlark::DayChart* fretlark_make_day_chart(
    int version, QWidget* parent) {
  if (version != fretlark::kDayChartVersion) return nullptr;
  return new fretlark::DayChartView(parent);
}
