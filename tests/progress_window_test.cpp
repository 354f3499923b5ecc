/*
 * Tests the Progress window, ProgressForm. SetUp writes nine answers to progress.sqlite beside the
 * started program, and open() triggers the Options menu action and returns the form it loads. The
 * window colours fretboard and staff maps by accuracy, and two more maps by the memory model's
 * predicted recall. Its trend chart fills in a moment after opening, so tests wait on
 * chartUpToDate(). Other tests cover the study and period filters, switching instruments, layout,
 * reset and CSV export, keeping the store's locks while another copy writes, accessible names, a
 * damaged file, and the pure mapping answerFilterOf.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <numeric>

#include "core/memory/item_key.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/progress/heat_palette.h"
#include "gui/windows/progress/progress_filters.h"
#include "gui/windows/progress/progress_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/answer_rows.h"
#include "support/test_program.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using testing::cellAnswer;
using testing::staffAnswer;
using testing::TestProgram;

// Gives the local current date at the given hour, in milliseconds since the epoch. The fixture
// adds a few milliseconds per answer so each has its own time.
qint64 today(int hour) {
  return QDateTime(QDate::currentDate(), QTime(hour, 0)).toMSecsSinceEpoch();
}

class ProgressWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    program.start();
    // Written by an earlier run: the window reads the file beside the program.
    AnswerStore store(program.dir() + QStringLiteral("/progress.sqlite"));
    // Four right answers taking 900 ms at cell (3, 1) and three wrong ones taking 7000 ms at (5,
    // 2). The tips later read these as "4 of 4 right, median 0.9 s" and "0 of 3 right, median 7.0
    // s".
    for (int i = 0; i < 4; ++i) store.record(cellAnswer(today(0) + i, 3, 1, true, 900));
    for (int i = 0; i < 3; ++i) store.record(cellAnswer(today(0) + 10 + i, 5, 2, false, 7000));
    // Two right answers for staff note 10, read as "2 of 2 right".
    store.record(staffAnswer(today(0) + 20, 10, true, 1000));
    store.record(staffAnswer(today(0) + 21, 10, true, 1200));
    ASSERT_TRUE(store.flush());
  }
  ProgressForm& open() {
    program.mdi().progressAction()->trigger();
    ProgressForm* form = program.app().forms.loaded<ProgressForm>();
    // A throw stands in for ASSERT, since gtest's fatal assertions only work in functions that
    // return void.
    if (!form) throw std::runtime_error("the Progress window did not load");
    return *form;
  }
  // grab() renders the widget as it paints, so this checks the painted colour, not only the one
  // the cell reports.
  static QColor pixelAtCentre(QWidget& widget) {
    return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
  }
  TestProgram program;
};

TEST_F(ProgressWindow, OpensFromTheOptionsMenuWithTheHeatMapsColoured) {
  // The first item after the menu's own ones (Play to Answer follows it).
  const QList<QAction*> items = program.mdi().optionsMenu()->actions();
  EXPECT_EQ(items.indexOf(program.mdi().progressAction()),
            items.indexOf(program.mdi().hideProgressTimerAction()) + 1);
  ProgressForm& form = open();
  ASSERT_TRUE(form.isVisible());

  FretboardHeatMap& board = *form.HeatMap;
  struct Case {
    const char* name;
    KnowledgeCell& cell;
    QColor colour;
    const char* tip;
  };
  const Case cases[] = {
      {"known", board.cell(3, 1), knowledgeColour(1.0), "4 of 4 right (100 %), median 0.9 s"},
      {"wrong and slow", board.cell(5, 2), knowledgeColour(0.0),
       "0 of 3 right (0 %), median 7.0 s"},
      {"untried", board.cell(0, 0), noAnswersColour(), "no answers yet"},
      {"staff note", form.StaffMap->note(10), knowledgeColour(1.0), "2 of 2 right (100 %)"},
      {"untried staff note", form.StaffMap->note(11), noAnswersColour(), "no answers yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cell.colour(), c.colour);
    EXPECT_EQ(pixelAtCentre(c.cell), c.colour) << "as painted";
    EXPECT_TRUE(c.cell.toolTip().contains(QLatin1String(c.tip))) << c.cell.toolTip().toStdString();
    // section('\n', 1) is the tip's second line, which the accessible description must repeat.
    EXPECT_EQ(c.cell.accessibleDescription(), c.cell.toolTip().section('\n', 1));
  }
  EXPECT_TRUE(
      board.cell(3, 1).accessibleName().contains(QLatin1String("2nd string (B), fret 3: D")))
      << board.cell(3, 1).accessibleName().toStdString();

  // One day of answers on the chart: 9 answers, 6 right. The days come a
  // moment after the window opens.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.chartUpToDate(); }, 10000));
  // Series 0 counts answers, 1 is percent right and 3 is average recall; series 2 is not checked
  // here. Today has 9 answers, of which 6 are right (the four cell ones and the two staff ones):
  // 100 * 6 / 9 ≈ 66.7 %.
  const auto series = form.TrendChart->chart()->series();
  ASSERT_EQ(series.size(), 4);
  auto* answers = qobject_cast<QLineSeries*>(series[0]);
  auto* accuracy = qobject_cast<QLineSeries*>(series[1]);
  ASSERT_TRUE(answers && accuracy);
  ASSERT_EQ(answers->count(), 1);
  EXPECT_EQ(answers->at(0).y(), 9);
  EXPECT_NEAR(accuracy->at(0).y(), 100.0 * 6 / 9, 1e-9);
  // The memory's average recall at the day's end, in percent on the same axis.
  auto* recall = qobject_cast<QLineSeries*>(series[3]);
  ASSERT_TRUE(recall);
  ASSERT_EQ(recall->count(), 1);
  EXPECT_GT(recall->at(0).y(), 0);
  EXPECT_LE(recall->at(0).y(), 100);
  // Recall and accuracy share their axes, so both are plotted on the same percent scale.
  EXPECT_EQ(recall->attachedAxes(), accuracy->attachedAxes());
}

// Beside the accuracy, the memory's predicted recall at the program's clock,
// two days after the fixture's answers: a position answered right and quick
// four times is still known, one answered wrongly is fading and due today.
TEST_F(ProgressWindow, TheRecallMapsShowTheMemoryNowAndTheDueCount) {
  // Moves the program's clock to two days after today's midnight, so the fixture's answers are two
  // days old when recall is predicted.
  program.platform.setDay(today(0) + 2 * 86'400'000LL);
  ProgressForm& form = open();
  const std::optional<MemoryModel> memory = program.app().progress.store().memory();
  ASSERT_TRUE(memory.has_value());
  const std::int64_t now = program.platform.msSinceEpoch();
  // positionItem lists the string before the fret, the reverse of cell()'s order: (0, 1, 3) is
  // cell (3, 1). A missing prediction becomes -1.
  const double known = memory->recall(positionItem(0, 1, 3), now).value_or(-1);
  const double fading = memory->recall(positionItem(0, 2, 5), now).value_or(-1);
  const double note = memory->recall(staffNoteItem(10), now).value_or(-1);
  EXPECT_GT(known, 0.9);
  EXPECT_LT(fading, 0.9);
  struct Case {
    const char* name;
    KnowledgeCell& cell;
    std::optional<double> recall;
  };
  const Case cases[] = {
      {"known", form.RecallMap->cell(3, 1), known},
      {"fading", form.RecallMap->cell(5, 2), fading},
      {"never answered", form.RecallMap->cell(0, 0), std::nullopt},
      {"staff note", form.StaffRecallMap->note(10), note},
      {"staff note never answered", form.StaffRecallMap->note(11), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // colourFor turns an optional recall into a colour. A difference of 2 per channel allows for
    // rounding between the test's value and the window's.
    const QColor want = colourFor(c.recall);
    EXPECT_NEAR(c.cell.colour().red(), want.red(), 2);
    EXPECT_NEAR(c.cell.colour().green(), want.green(), 2);
    EXPECT_NEAR(c.cell.colour().blue(), want.blue(), 2);
    EXPECT_EQ(pixelAtCentre(c.cell), c.cell.colour()) << "as painted";
    const QString description = c.cell.accessibleDescription();
    if (!c.recall) {
      EXPECT_EQ(description, QStringLiteral("never answered"));
      continue;
    }
    ASSERT_TRUE(description.startsWith(QLatin1String("predicted recall now ")))
        << description.toStdString();
    // The fourth space-separated word carries the percent. It must be within 1 of 100 times the
    // predicted recall.
    EXPECT_NEAR(description.section(' ', 3, 3).toInt(), 100 * *c.recall, 1);
  }
  // The accuracy map beside it still shows the answers.
  EXPECT_EQ(form.HeatMap->cell(5, 2).colour(), knowledgeColour(0.0));
  // Only the wrongly answered position is due. The staff note and the known position are not,
  // hence "0 staff notes and 1 positions".
  EXPECT_EQ(form.DueToday->text(), QStringLiteral("1 due today"));
  EXPECT_TRUE(form.DueToday->accessibleDescription().startsWith(
      QLatin1String("0 staff notes and 1 positions")))
      << form.DueToday->accessibleDescription().toStdString();
}

TEST_F(ProgressWindow, TheStudyFilterShowsOneStudysAnswers) {
  ProgressForm& form = open();
  // Choosing staff notes empties the fretboard map, which shows that the fixture's cell answers
  // count under the guess study (index 2).
  form.StudyFilter->setCurrentIndex(1);  // staff notes
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), noAnswersColour());
  EXPECT_EQ(form.StaffMap->note(10).colour(), knowledgeColour(1.0));
  form.StudyFilter->setCurrentIndex(2);  // guess
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), knowledgeColour(1.0));
  EXPECT_EQ(form.StaffMap->note(10).colour(), noAnswersColour());
  form.PeriodFilter->setCurrentIndex(1);  // today
  EXPECT_EQ(form.HeatMap->cell(5, 2).colour(), knowledgeColour(0.0));
}

TEST_F(ProgressWindow, TheDayChartWritesEachDateOnceOnTitledRoundAxesAndOnlyTheFiltersDays) {
  // Four days: three days ago 105 answers, two days ago and yesterday a few,
  // today the fixture's nine.
  {
    AnswerStore store(program.dir() + QStringLiteral("/progress.sqlite"));
    const auto dayAt = [](int daysBack) {
      return QDateTime(QDate::currentDate().addDays(-daysBack), QTime(12, 0)).toMSecsSinceEpoch();
    };
    for (int i = 0; i < 105; ++i) store.record(cellAnswer(dayAt(3) + i, 3, 1, i % 2, 2500));
    for (int back : {2, 1}) store.record(cellAnswer(dayAt(back), 5, 2, true, 1500));
    ASSERT_TRUE(store.flush());
  }
  ProgressForm& form = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.chartUpToDate(); }, 10000));
  QChart* chart = form.TrendChart->chart();
  auto* days = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_NE(days, nullptr);
  QStringList dates;
  for (int back = 3; back >= 0; --back)
    dates << QDate::currentDate().addDays(-back).toString(QStringLiteral("d MMM"));
  EXPECT_EQ(days->categoriesLabels(), dates) << "each day's date once, in order";

  // Every value axis titled, its ticks at round steps from 0 covering its values.
  const struct {
    const char* title;
    double atLeast;
  } axes[] = {{"% right, recall", 100}, {"answers", 105}, {"median s", 2.5}};
  const auto valueAxes = chart->axes(Qt::Vertical);
  ASSERT_EQ(valueAxes.size(), 3);
  for (const auto& want : axes) {
    SCOPED_TRACE(want.title);
    QValueAxis* axis = nullptr;
    for (QAbstractAxis* a : valueAxes)
      if (a->titleText() == QLatin1String(want.title)) axis = qobject_cast<QValueAxis*>(a);
    ASSERT_NE(axis, nullptr) << "an axis titled so";
    EXPECT_EQ(axis->min(), 0);
    EXPECT_GE(axis->max(), want.atLeast);
    // The tick step is max / (tickCount - 1) and must be 1, 2, 2.5 or 5 times a power of ten. For
    // example, a max of 120 with 7 ticks gives a step of 20, a mantissa of 2, and 15 to spare over
    // 105, which is under two steps.
    const double step = axis->max() / (axis->tickCount() - 1);
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9 || std::abs(mantissa - 2.5) < 1e-9)
        << "step " << step;
    EXPECT_LT(axis->max() - want.atLeast, 2 * step) << "no more than a step to spare";
  }

  // Today only: the chart holds today's point alone and today's date alone,
  // and nothing of the four days is drawn where they stood.
  auto* answers = qobject_cast<QLineSeries*>(chart->series()[0]);
  // One point per day. The first three days' points are mapped from chart to scene to view
  // coordinates before the filter changes.
  ASSERT_EQ(answers->count(), 4);
  std::vector<QPoint> oldDots;
  for (int i = 0; i < 3; ++i)
    oldDots.push_back(
        form.TrendChart->view()->mapFromScene(chart->mapToPosition(answers->at(i), answers)));
  form.PeriodFilter->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.chartUpToDate(); }, 10000));
  EXPECT_EQ(answers->count(), 1);
  EXPECT_EQ(days->categoriesLabels(), QStringList{dates.back()});
  const QImage shown = form.TrendChart->grab().toImage();
  const QColor pen = answers->pen().color();
  for (const QPoint& dot : oldDots)
    EXPECT_NE(shown.pixelColor(dot * shown.devicePixelRatio()), pen)
        << "a dot of the last filter at " << dot.x() << "," << dot.y();
}

// The fretboard maps show the instrument in use: its board, and only the
// answers given on it. The fixture's answers were given on the standard
// guitar; an answer given now goes with the instrument chosen.
TEST_F(ProgressWindow, TheFretboardMapsFollowTheInstrumentInUse) {
  ProgressForm& form = open();
  const QRect designed = form.HeatMap->cell(3, 1).geometry();
  // Boxes are 300 by 210 twips from an origin of (600, 540), one column per fret and one row per
  // string. Cell (3, 1) therefore starts at (1500, 750).
  EXPECT_EQ(designed, twipsRect(600 + 3 * 300, 540 + 210, 300, 210)) << "the designed boxes";

  // The fixture's cell answers were given in standard tuning, so under Drop D the fretboard maps
  // show none of them. The staff map does not depend on tuning.
  program.app().chooseInstrument(Instrument::fromPreset(Preset::DropD));
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), noAnswersColour()) << "answered on another tuning";
  EXPECT_EQ(form.StaffMap->note(10).colour(), knowledgeColour(1.0)) << "the same staff";
  EXPECT_EQ(form.RecallMap->cell(5, 2).accessibleDescription(), QStringLiteral("never answered"));
  // A staff answer given on Drop D is kept as Drop D's.
  Form1& staff = program.app().forms.get<Form1>();
  staff.Command1[0]->click();
  program.app().progress.flush();
  const std::vector<AnswerRecord> rows = program.app().progress.store().answers({});
  // The nine fixture answers plus the one just given. Only the new one carries Drop D's
  // progressNumber.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const AnswerRecord& r) {
                            return r.instrument ==
                                   Instrument::fromPreset(Preset::DropD).progressNumber();
                          }),
            1);

  // An answer at fret 24 on string 6 is written under the seven-string's number before that
  // instrument is chosen, so the window must read it from the file.
  Instrument seven = Instrument::fromPreset(Preset::SevenString);
  seven.frets = 24;
  {
    AnswerStore store(program.dir() + QStringLiteral("/progress.sqlite"));
    AnswerRecord lowB = cellAnswer(today(0) + 30, 24, 6, true, 800);
    lowB.instrument = seven.progressNumber();
    store.record(lowB);
    ASSERT_TRUE(store.flush());
  }
  program.app().chooseInstrument(seven);
  FretboardHeatMap& map = *form.HeatMap;
  // Frets 0 to 24 on 7 strings plus 21 staff notes, for both the accuracy and the recall maps: 2 *
  // (175 + 21) = 392 cells.
  EXPECT_EQ(form.findChildren<KnowledgeCell*>().size(), 2 * (25 * 7 + 21));
  EXPECT_EQ(map.cell(24, 6).colour(), knowledgeColour(1.0));
  EXPECT_EQ(map.cell(24, 6).accessibleName(), QStringLiteral("7th string (low B), fret 24: B"));
  EXPECT_EQ(map.cell(3, 1).colour(), noAnswersColour());
  const QRect boxes = map.cell(0, 0).geometry().united(map.cell(24, 6).geometry());
  EXPECT_TRUE(map.rect().contains(boxes)) << "the longer board in the same room";
  EXPECT_EQ(pixelAtCentre(map.cell(24, 6)), knowledgeColour(1.0)) << "as painted";

  program.app().chooseInstrument(Instrument::standard());
  EXPECT_EQ(form.HeatMap->cell(3, 1).geometry(), designed);
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), knowledgeColour(1.0));
}

TEST_F(ProgressWindow, StandsWholeInsideTheMainWindowAtItsDesignedSize) {
  ProgressForm& form = open();
  const QRect client = program.mdi().area()->viewport()->rect();
  EXPECT_TRUE(client.contains(form.subWindow()->geometry()))
      << "window bottom " << form.subWindow()->geometry().bottom() << ", client "
      << client.bottom();
}

TEST_F(ProgressWindow, ResetAsksFirstAndExportWritesTheChosenFile) {
  ProgressForm& form = open();
  // The platform answers the next box from its queue, so No is queued before the click.
  program.platform.queueAnswer(kAnswerNo);
  form.ResetStats->click();
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_EQ(program.platform.boxes()[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_TRUE(program.platform.boxes()[0].noIsDefault) << "Enter must not wipe the history";
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), knowledgeColour(1.0)) << "kept after No";

  const QString csv = program.dir() + QStringLiteral("/answers.csv");
  // Replacing askExportFile skips the dialog. The CSV holds a header line plus one line per
  // answer: 1 + 9.
  form.askExportFile = [&] { return csv; };
  form.ExportCsv->click();
  QFile in(csv);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll().count('\n'), 1 + 9);
  EXPECT_TRUE(program.mdi().noticeText().contains(csv));

  // A file in a missing folder cannot be written, which shows a second box.
  form.askExportFile = [&] { return program.dir() + QStringLiteral("/none/such.csv"); };
  form.ExportCsv->click();
  ASSERT_EQ(program.platform.boxes().size(), 2u) << "a failed export is told";

  // The progress file and its log are never written over by an export.
  const QString progress = program.dir() + QStringLiteral("/progress.sqlite");
  const qint64 size = QFileInfo(progress).size();
  // Exporting onto the store file or its "-wal" log is refused with a box each (the third and
  // fourth), and the file keeps its size and its nine answers.
  for (const char* own : {"", "-wal"}) {
    form.askExportFile = [&] { return progress + QLatin1String(own); };
    form.ExportCsv->click();
  }
  ASSERT_EQ(program.platform.boxes().size(), 4u);
  EXPECT_TRUE(program.platform.boxes()[3].text.contains(QStringLiteral("choose another file")));
  EXPECT_EQ(QFileInfo(progress).size(), size);
  EXPECT_EQ(program.app().progress.store().answers({}).size(), 9u);

  program.platform.queueAnswer(kAnswerYes);
  form.ResetStats->click();
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), noAnswersColour());
  EXPECT_EQ(form.StaffMap->note(10).colour(), noAnswersColour());
  // Unloading and reopening reads the file again, which shows the reset reached the disk.
  program.app().forms.unload<ProgressForm>();
  EXPECT_EQ(open().HeatMap->cell(5, 2).colour(), noAnswersColour()) << "gone from the file";
}

// Opening the Export dialog in the progress file's folder must leave the
// store's locks alone (closing any descriptor of a file drops every lock the
// process holds on it): afterwards another copy of the program, started and
// ended twice while this one writes, must lose nothing and crash nothing.
TEST_F(ProgressWindow, TheExportDialogKeepsTheLocksSoTwoCopiesLoseNothing) {
  ProgressForm& form = open();
  const QString progress = program.dir() + QStringLiteral("/progress.sqlite");
  AnswerStore& store = program.app().progress.store();
  // next fixes both the answer's time offset and its response time, 500 + next, so each answer can
  // be found again later.
  int next = 10000;
  auto record = [&](int count) {
    for (int i = 0; i < count; ++i, ++next)
      store.record(staffAnswer(today(1) + next, 1 + next % 21, true, 500 + next));
    ASSERT_TRUE(store.flush());
  };
  auto otherCopy = [&](int count) {
    QProcess copy;
    // The helper program gets the file, the first number to use and a count. Advancing next
    // afterwards keeps the two writers' numbers apart.
    copy.start(QStringLiteral(PROGRESS_COPY),
               {progress, QString::number(next), QString::number(count)});
    ASSERT_TRUE(copy.waitForFinished(30000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << "the other copy crashed";
    EXPECT_EQ(copy.exitCode(), 0);
    next += count;
  };
  record(10);

  // As a person would: the dialog opened, moved to the progress file's
  // folder, left to list it, and cancelled.
  QFile(program.dir() + QStringLiteral("/earlier.csv")).open(QIODevice::WriteOnly);
  bool listed = false;
  QTimer poll;
  poll.setInterval(20);
  // askExportFile() runs the dialog modally, so this timer fires inside the dialog's own event
  // loop. Once the modal widget is a QFileDialog, polling stops, the dialog is pointed at the
  // program's folder, and the handler waits up to 3 s for a visible view to show earlier.csv.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    dialog->setDirectory(program.dir());
    const QDeadlineTimer deadline(3000);
    while (!listed && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
        if (view->model() && view->isVisible() &&
            !view->model()
                 ->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                         QStringLiteral("earlier.csv"))
                 .isEmpty())
          listed = true;
    }
    // A moment more for the icons and types the dialog fetches on its own thread.
    QTest::qWait(300);
    dialog->reject();
  });
  poll.start();
  // A cancelled dialog gives an empty name.
  EXPECT_TRUE(form.askExportFile().isEmpty());
  EXPECT_TRUE(listed) << "the dialog never listed the progress file's folder";

  otherCopy(10);
  record(10);
  otherCopy(10);
  record(10);
  program.app().progress.close();
  // After close() no "-wal" file remains beside the store.
  EXPECT_FALSE(QFileInfo::exists(progress + QStringLiteral("-wal")));

  std::vector<int> numbers;
  for (const AnswerRecord& a : program.app().progress.store().answers({}))
    if (a.responseMs >= 10500) numbers.push_back(a.responseMs - 500);
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> every(50);
  std::iota(every.begin(), every.end(), 10000);
  EXPECT_EQ(numbers, every);
}

TEST_F(ProgressWindow, EveryControlHasAnAccessibleName) {
  ProgressForm& form = open();
  const QList<QWidget*> controls = {form.StudyFilter,    form.PeriodFilter, form.ExportCsv,
                                    form.ResetStats,     form.HeatMap,      form.RecallMap,
                                    form.StaffRecallMap, form.DueToday,     form.Legend,
                                    form.StaffMap,       form.TrendChart};
  for (QWidget* control : controls)
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  const auto cells = form.findChildren<KnowledgeCell*>();
  EXPECT_EQ(cells.size(), 2 * (78 + 21)) << "accuracy and recall";
  for (KnowledgeCell* cell : cells) EXPECT_FALSE(cell->accessibleName().isEmpty());
}

// A damaged file met when the window opens: set aside, a notice on the main
// window, and the window opens empty.
TEST_F(ProgressWindow, ADamagedFileIsToldWithoutStoppingTheWindow) {
  QFile damaged(program.dir() + QStringLiteral("/progress.sqlite"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // 8192 'z' bytes stand where the database was. Removing the -wal and -shm files leaves only the
  // damaged main file for the store to meet.
  damaged.write(QByteArray(8192, 'z'));
  damaged.close();
  QFile::remove(program.dir() + QStringLiteral("/progress.sqlite-wal"));
  QFile::remove(program.dir() + QStringLiteral("/progress.sqlite-shm"));
  ProgressForm& form = open();
  EXPECT_EQ(form.HeatMap->cell(3, 1).colour(), noAnswersColour());
  // Lets queued events run before the notice text is checked.
  QApplication::processEvents();
  EXPECT_TRUE(program.mdi().noticeText().contains(QLatin1String("damaged")))
      << program.mdi().noticeText().toStdString();
  EXPECT_TRUE(program.platform.boxes().empty()) << "no modal box";
}

// Each choice of the two lists reads the answers it names: a period starts
// at the local midnight that many days back, today included.
TEST(ProgressFilters, EachChoiceReadsTheAnswersItNames) {
  // Period 2 starts 6 days before 31 March (the 25th), which makes seven days with today. Period 3
  // starts 29 days before (2 March), which makes thirty. Period 0 gives sinceMs 0, and lastN
  // passes through unchanged.
  const QDate today(2024, 3, 31);
  struct Case {
    int study, period;
    std::optional<StudyKind> wantStudy;
    QDate since;  // null: all time
  };
  const Case cases[] = {
      {0, 0, std::nullopt, {}},
      {1, 1, StudyKind::Staff, today},
      {2, 2, StudyKind::Guess, QDate(2024, 3, 25)},
      {3, 3, StudyKind::Uncover, QDate(2024, 3, 2)},
      {4, 0, StudyKind::NamePosition, {}},
      {5, 1, StudyKind::FindByEar, today},
  };
  ASSERT_EQ(studyFilterChoices().size(), 6);
  ASSERT_EQ(periodFilterChoices().size(), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(periodFilterChoices()[c.period].toStdString());
    const AnswerFilter f = answerFilterOf(c.study, c.period, today, 20);
    EXPECT_EQ(f.study, c.wantStudy) << studyFilterChoices()[c.study].toStdString();
    EXPECT_EQ(f.sinceMs, c.since.isNull() ? 0 : c.since.startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(f.lastN, 20);
  }
}

}  // namespace
}  // namespace fretlark
