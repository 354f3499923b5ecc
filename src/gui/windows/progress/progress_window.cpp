#include "gui/windows/progress/progress_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QValueAxis>
#include <algorithm>

#include "core/instrument/fretboard_model.h"
#include "core/platform/platform.h"
#include "core/trainer/staff_notes.h"
#include "gui/windowing/controls.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windowing/twips.h"
#include "gui/windows/progress/heat_palette.h"

namespace fretlark {

namespace {

// The fretboard heat map's design: a column of string names, a row of fret
// numbers, then one box per position.
constexpr double kNameColumn = 600;
constexpr double kNumberRow = 300;
constexpr double kCellWidth = 450;
constexpr double kCellHeight = 270;

// The staff's design: the bottom line (E) and half a line space.
constexpr double kBottomLine = 1620;
constexpr double kHalfSpace = 90;
constexpr double kFirstNoteX = 750;
constexpr double kNoteStep = 170;
constexpr double kHeadWidth = 200;
constexpr double kHeadHeight = 160;
constexpr int kBottomLineEntry = 14;  // the staff entry written on the bottom line

const char* const kStringNames[6] = {"1st string (high E)", "2nd string (B)", "3rd string (G)",
                                     "4th string (D)",      "5th string (A)", "6th string (low E)"};
const char* const kOpenNames[6] = {"E", "B", "G", "D", "A", "E"};

double noteCentreY(int entry) {
  return kBottomLine + (entry - kBottomLineEntry) * kHalfSpace;
}
double noteCentreX(int entry) {
  return kFirstNoteX + (21 - entry) * kNoteStep;
}

// The entries whose ledger lines a note at `entry` needs: above the staff
// (A and C) and below it (C, A, F).
std::vector<int> ledgerEntries(int entry) {
  std::vector<int> out;
  for (int ledger : {4, 2})
    if (entry <= ledger) out.push_back(ledger);
  for (int ledger : {16, 18, 20})
    if (entry >= ledger) out.push_back(ledger);
  return out;
}

// The written name of a staff entry: its letter and octave (guitar music is
// written an octave above its sound).
QString writtenName(int entry) {
  const StaffNoteEntry& e = staffNoteTable()[entry];
  return QString(QLatin1Char(e.letter)) + QString::number((e.midiNote + 12) / 12 - 1);
}

QString numbersText(const NoteStats& stats) {
  if (stats.answers == 0) return QStringLiteral("no answers yet");
  const int percent = static_cast<int>(std::lround(100.0 * stats.accuracy()));
  return QStringLiteral("%1 of %2 right (%3 %), median %4 s")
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

void KnowledgeCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (shape_ == Shape::Box) {
    painter.fillRect(rect(), colour_);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour_);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

FretboardHeatMap::FretboardHeatMap(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Fretboard heat map"));
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row) {
      const QString where =
          fret == 0 ? QStringLiteral("open") : QStringLiteral("fret %1").arg(fret);
      const QString name = QStringLiteral("%1, %2: %3")
                               .arg(QLatin1String(kStringNames[row]), where, cellNote(fret, row));
      auto* cell = new KnowledgeCell(this, KnowledgeCell::Shape::Box, name);
      cell->setGeometry(twipsRect(kNameColumn + fret * kCellWidth, kNumberRow + row * kCellHeight,
                                  kCellWidth, kCellHeight));
      cells_[fret * 6 + row] = cell;
    }
}

void FretboardHeatMap::showStats(const std::array<NoteStats, 78>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) cells_[i]->showStats(cells[i]);
}

void FretboardHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  for (int fret = 0; fret < kFretCount; ++fret)
    painter.drawText(twipsRect(kNameColumn + fret * kCellWidth, 0, kCellWidth, kNumberRow),
                     Qt::AlignCenter, QString::number(fret));
  for (int row = 0; row < kStringCount; ++row)
    painter.drawText(twipsRect(0, kNumberRow + row * kCellHeight, kNameColumn - 60, kCellHeight),
                     Qt::AlignRight | Qt::AlignVCenter, QLatin1String(kOpenNames[row]));
}

StaffHeatMap::StaffHeatMap(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Staff notes heat map"));
  for (int entry = 1; entry <= 21; ++entry) {
    const QString name = QStringLiteral("Staff note %1").arg(writtenName(entry));
    auto* head = new KnowledgeCell(this, KnowledgeCell::Shape::NoteHead, name);
    head->setGeometry(twipsRect(noteCentreX(entry) - kHeadWidth / 2,
                                noteCentreY(entry) - kHeadHeight / 2, kHeadWidth, kHeadHeight));
    notes_[entry] = head;
  }
}

void StaffHeatMap::showStats(const std::array<NoteStats, 22>& entries) {
  for (int entry = 1; entry <= 21; ++entry) notes_[entry]->showStats(entries[entry]);
}

void StaffHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  const double right = noteCentreX(1) + 300;
  for (int line = 0; line < 5; ++line) {
    const int y = twipsToPx(kBottomLine - line * 2 * kHalfSpace);
    painter.drawLine(twipsToPx(150), y, twipsToPx(right), y);
  }
  for (int entry = 1; entry <= 21; ++entry)
    for (int ledger : ledgerEntries(entry)) {
      const int y = twipsToPx(noteCentreY(ledger));
      painter.drawLine(twipsToPx(noteCentreX(entry) - 150), y, twipsToPx(noteCentreX(entry) + 150),
                       y);
    }
  painter.drawText(twipsRect(150, 2400, right - 150, 300), Qt::AlignCenter,
                   QStringLiteral("Staff notes, low E to high D"));
}

KnowledgeLegend::KnowledgeLegend(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Legend"));
  setAccessibleDescription(
      QStringLiteral("Colours from dark purple (weak: wrong or slow) through teal to yellow "
                     "(known: right and quick); light grey: no answers yet. Each position and "
                     "note counts its last %1 answers.")
          .arg(ProgressForm::kLastAnswers));
  setToolTip(accessibleDescription());
}

void KnowledgeLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(twipsRect(0, 0, 2640, 300), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("How well known"));
  const QRect bar = twipsRect(0, 360, 2400, 300);
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  for (int i = 0; i <= 8; ++i) gradient.setColorAt(i / 8.0, knowledgeColour(i / 8.0));
  painter.fillRect(bar, gradient);
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(0, 690, 1200, 270), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("weak"));
  painter.drawText(twipsRect(1200, 690, 1200, 270), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("known"));
  const QRect none = twipsRect(0, 1080, 300, 270);
  painter.fillRect(none, noAnswersColour());
  painter.drawRect(none.adjusted(0, 0, -1, -1));
  painter.drawText(twipsRect(390, 1080, 2200, 270), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("no answers yet"));
  painter.drawText(twipsRect(0, 1440, 2640, 600), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("right and quick answers over the last %1 of each")
                       .arg(ProgressForm::kLastAnswers));
}

ProgressForm::ProgressForm(const MainFrame& frame, Platform& platform, ProgressKeeper& progress,
                           Notice notice)
    : ChildForm(QStringLiteral("Progress"), Frame::FixedSingle, 9600, 5850, true),
      frame_(frame),
      platform_(platform),
      progress_(progress),
      notice_(std::move(notice)) {
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));

  StudyLabel = new QLabel(QStringLiteral("Study"), this);
  placeTwips(*StudyLabel, 120, 150, 600, 285);
  StudyFilter = new QComboBox(this);
  StudyFilter->addItems({QStringLiteral("All studies"), QStringLiteral("Staff notes"),
                         QStringLiteral("Guess Notes"), QStringLiteral("Uncover Notes")});
  placeTwips(*StudyFilter, 720, 120, 1800, 330);
  StudyFilter->setAccessibleName(QStringLiteral("Study filter"));
  StudyLabel->setBuddy(StudyFilter);

  PeriodLabel = new QLabel(QStringLiteral("Period"), this);
  placeTwips(*PeriodLabel, 2640, 150, 660, 285);
  PeriodFilter = new QComboBox(this);
  PeriodFilter->addItems({QStringLiteral("All time"), QStringLiteral("Today"),
                          QStringLiteral("Last 7 days"), QStringLiteral("Last 30 days")});
  placeTwips(*PeriodFilter, 3300, 120, 1800, 330);
  PeriodFilter->setAccessibleName(QStringLiteral("Period filter"));
  PeriodLabel->setBuddy(PeriodFilter);

  ExportCsv = new QPushButton(QStringLiteral("Export CSV\u2026"), this);
  placeTwips(*ExportCsv, 5400, 105, 1800, 360);
  ExportCsv->setAccessibleName(QStringLiteral("Export CSV"));
  ResetStats = new QPushButton(QStringLiteral("Reset statistics"), this);
  placeTwips(*ResetStats, 7320, 105, 2160, 360);
  ResetStats->setAccessibleName(QStringLiteral("Reset statistics"));

  HeatMap = new FretboardHeatMap(this);
  placeTwips(*HeatMap, 120, 600, kNameColumn + kFretCount * kCellWidth + 30,
             kNumberRow + kStringCount * kCellHeight + 30);
  Legend = new KnowledgeLegend(this);
  placeTwips(*Legend, 6840, 600, 2640, 2100);

  StaffMap = new StaffHeatMap(this);
  placeTwips(*StaffMap, 120, 2760, 4500, 2970);

  auto* chart = new QChart;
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
  TrendChart = new QChartView(chart, this);
  TrendChart->setRenderHint(QPainter::Antialiasing);
  placeTwips(*TrendChart, 4740, 2760, 4740, 2970);
  TrendChart->setAccessibleName(QStringLiteral("Trend over days"));

  askExportFile = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                        QStringLiteral("fretlark-answers.csv"),
                                        QStringLiteral("CSV files (*.csv)"));
  };

  connect(StudyFilter, &QComboBox::currentIndexChanged, this, [this] { StudyFilter_Click(); });
  connect(PeriodFilter, &QComboBox::currentIndexChanged, this, [this] { PeriodFilter_Click(); });
  connect(ExportCsv, &QPushButton::clicked, this, [this] { ExportCsv_Click(); });
  connect(ResetStats, &QPushButton::clicked, this, [this] { ResetStats_Click(); });
}

ProgressForm::~ProgressForm() = default;

void ProgressForm::Form_Load() {
  const MainFrame& mdi = frame_;
  moveTo(std::max(0.0, (mdi.Width() - Width()) / 2), std::max(0.0, (mdi.Height() - Height()) / 3));
  loaded_ = true;
  refresh();
}

void ProgressForm::Form_Unload() {
  loaded_ = false;
}

AnswerStore::Filter ProgressForm::filter() const {
  AnswerStore::Filter f;
  f.lastN = kLastAnswers;
  const int study = StudyFilter->currentIndex();
  if (study >= 1) f.study = studyFromNumber(study - 1);
  const QDate today = QDate::currentDate();
  switch (PeriodFilter->currentIndex()) {
    case 1:
      f.sinceMs = today.startOfDay().toMSecsSinceEpoch();
      break;
    case 2:
      f.sinceMs = today.addDays(-6).startOfDay().toMSecsSinceEpoch();
      break;
    case 3:
      f.sinceMs = today.addDays(-29).startOfDay().toMSecsSinceEpoch();
      break;
    default:
      break;
  }
  return f;
}

void ProgressForm::refresh() {
  if (!loaded_) return;
  const AnswerStore::Filter f = filter();
  HeatMap->showStats(progress_.store().cellStats(f));
  StaffMap->showStats(progress_.store().entryStats(f));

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

void ProgressForm::showDays(const std::vector<AnswerStore::DayStats>& days) {
  chartShown_ = chartAsked_;
  QList<QPointF> answers, accuracy, median;
  int mostAnswers = 1;
  double slowest = 1;
  for (const AnswerStore::DayStats& day : days) {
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
  TrendChart->setAccessibleDescription(
      days.empty() ? QStringLiteral("no answers in this period")
                   : QStringLiteral("%1 days, from %2 to %3")
                         .arg(days.size())
                         .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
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
  if (progress_.store().exportCsv(path, filter())) {
    if (notice_)
      notice_(
          QStringLiteral("The answers were exported to %1.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  MessageBoxRequest request;
  request.text =
      QStringLiteral("The answers could not be written to %1.").arg(QDir::toNativeSeparators(path));
  platform_.messageBox(request);
}

void ProgressForm::ResetStats_Click() {
  if (!loaded_) return;
  MessageBoxRequest request;
  request.title = QStringLiteral("Reset statistics");
  request.text = QStringLiteral(
      "Forget every answer recorded so far? The heat maps and the chart start again empty; "
      "this cannot be undone.");
  request.buttons = MessageBoxRequest::Buttons::YesNo;
  if (platform_.messageBox(request) != kAnswerYes) return;
  progress_.reset();
  refresh();
}

void Progress_Click(Forms& forms) {
  forms.get<ProgressForm>().setVisibleState(true);
}

}  // namespace fretlark
