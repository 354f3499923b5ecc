#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "core/progress/answer_store.h"
#include "core/progress/progress_keeper.h"
#include "gui/windowing/child_form.h"
#include "gui/windows/progress/day_trend_chart.h"
#include "gui/windows/progress/fretboard_heat_map.h"
#include "gui/windows/progress/knowledge_cell.h"
#include "gui/windows/progress/knowledge_legend.h"
#include "gui/windows/progress/staff_heat_map.h"

namespace fretlark {

class Forms;
class MainFrame;
class Platform;

// Options -> Progress...: how the answers recorded so far have gone, on the
// fretboard, on the staff and day by day, and how well the memory expects
// each position and note to be recalled now.
class ProgressForm : public ChildForm {
  Q_OBJECT
 public:
  // A short message along the bottom of the main window; called on the UI thread.
  using Notice = std::function<void(const QString& text)>;
  // `instrument` is the one in use: the fretboard maps show its board and
  // the answers given on it.
  ProgressForm(const MainFrame& frame, Platform& platform, ProgressKeeper& progress,
               const Instrument& instrument, Notice notice);
  ~ProgressForm() override;

  void Form_Load() override;
  void Form_Unload() override;
  void StudyFilter_Click();
  void PeriodFilter_Click();
  void ExportCsv_Click();
  void ResetStats_Click();

  // The answers each position and note is judged on.
  static constexpr int kLastAnswers = 20;

  // Shows the numbers of the recorded answers again, as the filters say, on
  // the instrument in use (the maps laid out afresh when it changed).
  void refresh();
  // The recall maps and the due count, from the memory states now.
  void showMemory();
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
  FretboardHeatMap* RecallMap;  // the memory's predicted recall now
  KnowledgeLegend* Legend;
  StaffHeatMap* StaffMap;
  StaffHeatMap* StaffRecallMap;
  DayTrendChart* TrendChart;
  QLabel* DueToday;

  // Where Export CSV writes; the file dialog by default. Empty: cancelled.
  std::function<QString()> askExportFile;

 private:
  const MainFrame& frame_;
  Platform& platform_;
  ProgressKeeper& progress_;
  const Instrument& instrument_;
  Notice notice_;
  int chartAsked_ = 0;
  int chartShown_ = 0;
  // Loaded: the window reads the progress file.
  bool loaded_ = false;
};

// Options menu: "Progress..." opens (or brings up) the window.
void Progress_Click(Forms& forms);

}  // namespace fretlark
