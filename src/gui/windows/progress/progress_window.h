#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/progress/answer_store.h"
#include "core/progress/progress_keeper.h"
#include "gui/windowing/child_form.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace fretlark {

class Forms;
class MainFrame;
class Platform;

// One square of the heat maps: a fretboard position or a staff note, filled
// with the colour of how well it is known; its numbers show on hover and in
// its accessible description.
class KnowledgeCell : public QWidget {
  Q_OBJECT
 public:
  enum class Shape { Box, NoteHead };
  KnowledgeCell(QWidget* parent, Shape shape, QString name);
  // The colour and the hover text for these numbers.
  void showStats(const NoteStats& stats);
  QColor colour() const { return colour_; }
  const QString& name() const { return name_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Shape shape_;
  QString name_;
  QColor colour_;
};

// The fretboard heat map: 6 strings by the open string and frets 1 to 12.
class FretboardHeatMap : public QWidget {
  Q_OBJECT
 public:
  explicit FretboardHeatMap(QWidget* parent);
  void showStats(const std::array<NoteStats, 78>& cells);
  KnowledgeCell& cell(int fret, int row) { return *cells_[fret * 6 + row]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<KnowledgeCell*, 78> cells_{};
};

// The 21 staff notes on a treble staff, each note head coloured.
class StaffHeatMap : public QWidget {
  Q_OBJECT
 public:
  explicit StaffHeatMap(QWidget* parent);
  void showStats(const std::array<NoteStats, 22>& entries);
  KnowledgeCell& note(int entry) { return *notes_[entry]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<KnowledgeCell*, 22> notes_{};
};

// The colour scale, from weak to known, and the colour of no answers.
class KnowledgeLegend : public QWidget {
  Q_OBJECT
 public:
  explicit KnowledgeLegend(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Options -> Progress...: how the answers recorded so far have gone, on the
// fretboard, on the staff and day by day.
class ProgressForm : public ChildForm {
  Q_OBJECT
 public:
  // A short message along the bottom of the main window; called on the UI thread.
  using Notice = std::function<void(const QString& text)>;
  ProgressForm(const MainFrame& frame, Platform& platform, ProgressKeeper& progress, Notice notice);
  ~ProgressForm() override;

  void Form_Load() override;
  void Form_Unload() override;
  void StudyFilter_Click();
  void PeriodFilter_Click();
  void ExportCsv_Click();
  void ResetStats_Click();

  // The answers each position and note is judged on.
  static constexpr int kLastAnswers = 20;

  // Shows the numbers of the recorded answers again, as the filters say.
  void refresh();
  // The chart, once the days of the latest filters have come.
  void showDays(const std::vector<AnswerStore::DayStats>& days);
  bool chartUpToDate() const { return chartShown_ == chartAsked_; }
  AnswerStore::Filter filter() const;

  QLabel* StudyLabel;
  QComboBox* StudyFilter;  // all studies, staff, guess, uncover
  QLabel* PeriodLabel;
  QComboBox* PeriodFilter;  // all time, today, the last 7 days, the last 30 days
  QPushButton* ExportCsv;
  QPushButton* ResetStats;
  FretboardHeatMap* HeatMap;
  KnowledgeLegend* Legend;
  StaffHeatMap* StaffMap;
  QChartView* TrendChart;

  // Where Export CSV writes; the file dialog by default. Empty: cancelled.
  std::function<QString()> askExportFile;

 private:
  const MainFrame& frame_;
  Platform& platform_;
  ProgressKeeper& progress_;
  Notice notice_;
  QLineSeries* answersSeries_;
  QLineSeries* accuracySeries_;
  QLineSeries* medianSeries_;
  QDateTimeAxis* dayAxis_;
  QValueAxis* answersAxis_;
  QValueAxis* accuracyAxis_;
  QValueAxis* medianAxis_;
  int chartAsked_ = 0;
  int chartShown_ = 0;
  // Loaded: the window reads the progress file.
  bool loaded_ = false;
};

// Options menu: "Progress..." opens (or brings up) the window.
void Progress_Click(Forms& forms);

}  // namespace fretlark
