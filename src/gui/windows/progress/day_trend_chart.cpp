#include "gui/windows/progress/day_trend_chart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

DayTrendChart::DayTrendChart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* chart = this->chart();
  chart->setTitle(QStringLiteral("Day by day"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(2, 2, 2, 2));
  answersSeries_ = new QLineSeries;
  answersSeries_->setName(QStringLiteral("answers"));
  accuracySeries_ = new QLineSeries;
  accuracySeries_->setName(QStringLiteral("% right"));
  medianSeries_ = new QLineSeries;
  medianSeries_->setName(QStringLiteral("median s"));
  // The palette's ends, and a dashed middle, so the lines differ without colour too.
  answersSeries_->setPen(QPen(knowledgeColour(0.0), 2));
  accuracySeries_->setPen(QPen(knowledgeColour(0.55), 2, Qt::DashLine));
  medianSeries_->setPen(QPen(QColor(0xc0, 0x90, 0x00), 2, Qt::DotLine));
  for (QLineSeries* series : {answersSeries_, accuracySeries_, medianSeries_}) {
    series->setPointsVisible(true);
    chart->addSeries(series);
  }
  dayAxis_ = new QDateTimeAxis;
  dayAxis_->setFormat(QStringLiteral("d MMM"));
  dayAxis_->setTickCount(4);
  chart->addAxis(dayAxis_, Qt::AlignBottom);
  accuracyAxis_ = new QValueAxis;
  accuracyAxis_->setRange(0, 100);
  accuracyAxis_->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(accuracyAxis_, Qt::AlignLeft);
  answersAxis_ = new QValueAxis;
  answersAxis_->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(answersAxis_, Qt::AlignRight);
  medianAxis_ = new QValueAxis;
  medianAxis_->setLabelFormat(QStringLiteral("%.1f"));
  chart->addAxis(medianAxis_, Qt::AlignRight);
  for (QLineSeries* series : {answersSeries_, accuracySeries_, medianSeries_})
    series->attachAxis(dayAxis_);
  answersSeries_->attachAxis(answersAxis_);
  accuracySeries_->attachAxis(accuracyAxis_);
  medianSeries_->attachAxis(medianAxis_);
  setRenderHint(QPainter::Antialiasing);
  setAccessibleName(QStringLiteral("Trend over days"));
}

void DayTrendChart::showDays(const std::vector<DayStats>& days) {
  QList<QPointF> answers, accuracy, median;
  int mostAnswers = 1;
  double slowest = 1;
  for (const DayStats& day : days) {
    // Noon, so that a day's point sits in the middle of its day.
    const double x = day.day.startOfDay().addSecs(12 * 3600).toMSecsSinceEpoch();
    answers.append({x, static_cast<double>(day.answers)});
    accuracy.append({x, day.answers ? 100.0 * day.right / day.answers : 0.0});
    median.append({x, day.medianMs / 1000.0});
    mostAnswers = std::max(mostAnswers, day.answers);
    slowest = std::max(slowest, day.medianMs / 1000.0);
  }
  answersSeries_->replace(answers);
  accuracySeries_->replace(accuracy);
  medianSeries_->replace(median);
  const QDate first = days.empty() ? QDate::currentDate() : days.front().day;
  const QDate last = days.empty() ? QDate::currentDate() : days.back().day;
  dayAxis_->setRange(first.startOfDay(), last.addDays(1).startOfDay());
  answersAxis_->setRange(0, mostAnswers);
  medianAxis_->setRange(0, std::ceil(slowest));
  setAccessibleDescription(days.empty()
                               ? QStringLiteral("no answers in this period")
                               : QStringLiteral("%1 days, from %2 to %3")
                                     .arg(days.size())
                                     .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
}

}  // namespace fretlark
