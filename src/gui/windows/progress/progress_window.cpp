#include "gui/windows/progress/progress_window.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "core/platform/platform.h"
#include "gui/windowing/controls.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windowing/twips.h"
#include "gui/windows/progress/progress_filters.h"
#include "gui/windows/progress/recall_view.h"

namespace fretlark {

namespace {

// Icons and types from a file's name and kind only. The desktop's way reads
// the first bytes of a file it cannot tell by name, and opening and closing
// the progress file's index (-shm) or log drops every lock SQLite holds on
// them in this process: another copy of the program would then take the file
// for unused and cut it under the store.
class NameOnlyIcons : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo& info) const override {
    return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QCoreApplication::translate("fretlark::ProgressForm", "Folder")
                        : QCoreApplication::translate("fretlark::ProgressForm", "File");
  }
};

// The dialog's files without the progress file and SQLite's files beside it,
// which nothing but the store may open or write over.
class WithoutOwnFiles : public QSortFilterProxyModel {
 public:
  explicit WithoutOwnFiles(std::function<bool(const QString&)> own, QObject* parent)
      : QSortFilterProxyModel(parent), own_(std::move(own)) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    return files->isDir(index) || !own_(files->filePath(index));
  }

 private:
  std::function<bool(const QString&)> own_;
};

}  // namespace

ProgressForm::ProgressForm(const MainFrame& frame, Platform& platform, ProgressKeeper& progress,
                           const Instrument& instrument, Notice notice)
    : ChildForm(tr("Progress"), Frame::FixedSingle, 9600, 5850, true),
      frame_(frame),
      platform_(platform),
      progress_(progress),
      instrument_(instrument),
      notice_(std::move(notice)) {
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));

  StudyLabel = new QLabel(tr("Study"), this);
  placeTwips(*StudyLabel, 120, 150, 600, 285);
  StudyFilter = new QComboBox(this);
  StudyFilter->addItems(studyFilterChoices());
  placeTwips(*StudyFilter, 720, 120, 1800, 330);
  StudyFilter->setAccessibleName(tr("Study filter"));
  StudyLabel->setBuddy(StudyFilter);

  PeriodLabel = new QLabel(tr("Period"), this);
  placeTwips(*PeriodLabel, 2640, 150, 660, 285);
  PeriodFilter = new QComboBox(this);
  PeriodFilter->addItems(periodFilterChoices());
  placeTwips(*PeriodFilter, 3300, 120, 1800, 330);
  PeriodFilter->setAccessibleName(tr("Period filter"));
  PeriodLabel->setBuddy(PeriodFilter);

  ExportCsv = new QPushButton(tr("Export CSV\u2026"), this);
  placeTwips(*ExportCsv, 5400, 105, 1800, 360);
  ExportCsv->setAccessibleName(tr("Export CSV"));
  ResetStats = new QPushButton(tr("Reset statistics"), this);
  placeTwips(*ResetStats, 7320, 105, 2160, 360);
  ResetStats->setAccessibleName(tr("Reset statistics"));

  // Accuracy beside the memory: the fretboards side by side, the staffs one
  // above the other beside the chart.
  HeatMap = new FretboardHeatMap(this, tr("Accuracy, last %1 answers").arg(kLastAnswers),
                                 tr("Fretboard heat map"), instrument_);
  placeTwips(*HeatMap, 120, 540, FretboardHeatMap::widthTwips(), FretboardHeatMap::heightTwips());
  RecallMap = new FretboardHeatMap(this, tr("Predicted recall now"), tr("Fretboard recall map"),
                                   instrument_);
  placeTwips(*RecallMap, 4800, 540, FretboardHeatMap::widthTwips(),
             FretboardHeatMap::heightTwips());

  const double staffTop = 540 + FretboardHeatMap::heightTwips() + 30;
  StaffMap = new StaffHeatMap(this, tr("Staff notes, low E to high D: accuracy"),
                              tr("Staff notes heat map"));
  placeTwips(*StaffMap, 120, staffTop, StaffHeatMap::widthTwips(), StaffHeatMap::heightTwips());
  StaffRecallMap =
      new StaffHeatMap(this, tr("Staff notes: predicted recall now"), tr("Staff notes recall map"));
  placeTwips(*StaffRecallMap, 120, staffTop + StaffHeatMap::heightTwips(),
             StaffHeatMap::widthTwips(), StaffHeatMap::heightTwips());

  TrendChart = new DayTrendChart(this);
  placeTwips(*TrendChart, 4740, staffTop, 4740, 5820 - staffTop);
  // On the recall map's title row, at its right.
  DueToday = new QLabel(this);
  DueToday->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placeTwips(*DueToday, 7200, 540, 2130, 270);
  DueToday->setAccessibleName(tr("Due today"));
  Legend = new KnowledgeLegend(this, kLastAnswers);
  placeTwips(*Legend, 120, 5280, 4500, 540);

  askExportFile = [this] {
    // Qt's own dialog, whose file reading the program controls, opened in
    // the documents folder rather than beside the progress file.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    NameOnlyIcons icons;  // before the dialog, which uses it until it is gone
    QFileDialog dialog(this, tr("Export CSV"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setProxyModel(new WithoutOwnFiles(
        [this](const QString& path) { return progress_.store().isOwnFile(path); }, &dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("CSV files (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(folder);
    dialog.selectFile(QStringLiteral("fretlark-answers.csv"));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
  };

  connect(StudyFilter, &QComboBox::currentIndexChanged, this, [this] { StudyFilter_Click(); });
  connect(PeriodFilter, &QComboBox::currentIndexChanged, this, [this] { PeriodFilter_Click(); });
  connect(ExportCsv, &QPushButton::clicked, this, [this] { ExportCsv_Click(); });
  connect(ResetStats, &QPushButton::clicked, this, [this] { ResetStats_Click(); });
}

ProgressForm::~ProgressForm() = default;

void ProgressForm::Form_Load() {
  const MainFrame& mdi = frame_;
  // A third of the way down, but never with its bottom below the client
  // area's: at the designed size a third of the spare height is too much.
  double top = (mdi.Height() - Height()) / 3;
  if (QMdiArea* area = subWindow() ? subWindow()->mdiArea() : nullptr)
    top = std::min(top, pxToTwips(area->viewport()->height()) - Height());
  moveTo(std::max(0.0, (mdi.Width() - Width()) / 2), std::max(0.0, top));
  loaded_ = true;
  refresh();
}

void ProgressForm::Form_Unload() {
  loaded_ = false;
}

AnswerStore::Filter ProgressForm::filter() const {
  return answerFilterOf(StudyFilter->currentIndex(), PeriodFilter->currentIndex(),
                        QDate::currentDate(), kLastAnswers);
}

void ProgressForm::refresh() {
  if (!loaded_) return;
  const AnswerStore::Filter f = filter();
  if (HeatMap->instrument() != instrument_) {
    HeatMap->setInstrument(instrument_);
    RecallMap->setInstrument(instrument_);
  }
  HeatMap->showStats(progress_.store().cellStats(f, instrument_));
  StaffMap->showStats(progress_.store().entryStats(f));
  showMemory();

  // The days take a scan of every answer: the chart fills in when they come,
  // and only the latest asking counts.
  const int asked = ++chartAsked_;
  QPointer<ProgressForm> self(this);
  progress_.store().dayStatsLater(f, [self, asked](std::vector<AnswerStore::DayStats> days) {
    QMetaObject::invokeMethod(
        qApp,
        [self, asked, days = std::move(days)] {
          if (self && self->chartAsked_ == asked) self->showDays(days);
        },
        Qt::QueuedConnection);
  });
}

void ProgressForm::showMemory() {
  // The memory reads every answer whatever the filters: what is remembered
  // now does not depend on the period looked at.
  const std::optional<MemoryModel> memory = progress_.store().memory();
  const RecallView view =
      recallViewOf(memory ? *memory : MemoryModel(), instrument_, platform_.msSinceEpoch());
  RecallMap->showRecall(view.positions);
  StaffRecallMap->showRecall(view.notes);
  const int due = view.dueNotes + view.duePositions;
  DueToday->setText(tr("%n due today", nullptr, due));
  DueToday->setToolTip(tr("%1 staff notes and %2 positions answered before and predicted below "
                          "%3 % recall by the end of the day")
                           .arg(view.dueNotes)
                           .arg(view.duePositions)
                           .arg(std::lround(kDueRecall * 100)));
  DueToday->setAccessibleDescription(DueToday->toolTip());
}

void ProgressForm::showDays(const std::vector<AnswerStore::DayStats>& days) {
  chartShown_ = chartAsked_;
  TrendChart->showDays(days);
}

void ProgressForm::StudyFilter_Click() {
  refresh();
}

void ProgressForm::PeriodFilter_Click() {
  refresh();
}

void ProgressForm::ExportCsv_Click() {
  if (!loaded_) return;
  const QString path = askExportFile ? askExportFile() : QString();
  if (path.isEmpty()) return;
  if (progress_.store().isOwnFile(path)) {
    MessageBoxRequest request;
    request.text = tr("%1 is where Fretlark keeps your answers; choose another file for the "
                      "export.")
                       .arg(QDir::toNativeSeparators(path));
    platform_.messageBox(request);
    return;
  }
  if (progress_.store().exportCsv(path, filter())) {
    if (notice_)
      notice_(tr("The answers were exported to %1.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  MessageBoxRequest request;
  request.text = tr("The answers could not be written to %1.").arg(QDir::toNativeSeparators(path));
  platform_.messageBox(request);
}

void ProgressForm::ResetStats_Click() {
  if (!loaded_) return;
  MessageBoxRequest request;
  request.title = tr("Reset statistics");
  request.text =
      tr("Forget every answer recorded so far? The heat maps and the chart start again empty; "
         "this cannot be undone.");
  request.buttons = MessageBoxRequest::Buttons::YesNo;
  request.noIsDefault = true;
  if (platform_.messageBox(request) != kAnswerYes) return;
  progress_.reset();
  refresh();
}

void Progress_Click(Forms& forms) {
  forms.get<ProgressForm>().setVisibleState(true);
}

}  // namespace fretlark
