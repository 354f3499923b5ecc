/*
 * Tests the answer store that keeps practice answers in an SQLite progress file: recording and
 * reading back, statistics per position, staff entry and day, CSV export and reset, upgrading
 * files left by older schema versions, the memory states kept beside the answers, and where the
 * progress file is placed. Most tests open an AnswerStore on a file in the fixture's temporary
 * folder. Some first write an older layout through a named Qt SQL connection of their own, then
 * open the store on it. Each helper keeps its QSqlDatabase and queries inside an inner block, so
 * they are destroyed before removeDatabase drops the connection name.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariant>

#include "core/progress/answer_store.h"
#include "core/progress/progress_schema.h"
#include "core/settings/locations.h"
#include "support/answer_rows.h"
#include "support/qt_app.h"
#include "testing/scripted_platform.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {

// Lets gtest print a failed AnswerRecord comparison field by field instead of as raw bytes.
static void PrintTo(const AnswerRecord& a, std::ostream* os) {
  *os << "{at " << a.atMs << " study " << int(a.study) << " entry " << a.staffEntry << " cell "
      << a.fret << "/" << a.stringRow << " '" << a.answer.toStdString() << "' "
      << (a.correct ? "right" : "wrong") << " " << a.responseMs << " ms src " << int(a.source)
      << "}";
}

namespace {

using testing::cellAnswer;
using testing::staffAnswer;

// Local noon of a day in December 2026, in milliseconds since the epoch.
qint64 noonOf(int day) {
  // Built in local time, so the store's day grouping sees each of these values on the given day.
  // The few milliseconds tests add to noon never move an answer to another day.
  return QDateTime(QDate(2026, 12, day), QTime(12, 0)).toMSecsSinceEpoch();
}

int userVersion(const QString& file) {
  int version = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(file);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) version = q.value(0).toInt();
    }
  }
  // Runs after the inner block, so no QSqlDatabase or QSqlQuery still uses the "peek" connection
  // when Qt removes it.
  QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  return version;
}

// Each test gets a fresh QTemporaryDir, removed with the fixture, so no progress file carries over
// between tests. SetUp runs the shared Qt application helper before every test.
class ProgressStore : public ::testing::Test {
 protected:
  void SetUp() override { testing::qtApp(); }
  // Returns the same path on every call, so closing one store and opening another with file()
  // reaches the same database.
  QString file() const { return dir.path() + QStringLiteral("/progress.sqlite"); }
  QTemporaryDir dir;
};

// A run of answers timed by the scripted clock, one of them given across
// midnight, comes back row for row, in order, with every field.
TEST_F(ProgressStore, ARunOfAnswersComesBackAsGiven) {
  // The clock starts at 86398 s. The first step's 1.25 s think moves it to 86399.25 and gives 1250
  // ms. The second step's 1.5 s carries it past 86400, and the test expects elapsedMs still to
  // report 1500 ms.
  ScriptedPlatform clock;
  clock.setClock(86400.0 - 2.0);  // two seconds to midnight
  struct Step {
    double thinkSeconds;
    AnswerRecord answer;
  };
  std::vector<Step> steps = {
      {1.25, staffAnswer(noonOf(12), 3, true, 0)},
      {1.5, cellAnswer(noonOf(12) + 1, 7, 4, false, 0)},  // crosses midnight
      {0.75, staffAnswer(noonOf(13), 21, false, 0)},
      {3.0, cellAnswer(noonOf(13) + 5, 0, 5, true, 0, StudyKind::Uncover)},
  };
  // Gives one row a non-default source and an answer text holding a comma and quotes, so the round
  // trip must keep both unchanged.
  steps[2].answer.source = AnswerSource::PlayedNote;
  steps[2].answer.answer = QStringLiteral("a, \"quoted\" one");
  std::vector<AnswerRecord> expected;
  {
    // The store lives only in this block. Its destructor writes the queued answers before a second
    // store reopens the file.
    AnswerStore store(file());
    for (Step& step : steps) {
      const float shown = clock.secondsSinceMidnight();
      clock.advance(step.thinkSeconds);
      // Response times come from the scripted clock before recording, so `expected` holds exactly
      // what was stored.
      step.answer.responseMs = elapsedMs(shown, clock.secondsSinceMidnight());
      store.record(step.answer);
      expected.push_back(step.answer);
    }
  }  // closing writes what is queued
  // Checks the arithmetic of the first two steps before comparing rows, so a clock error shows
  // apart from a storage error.
  ASSERT_EQ(expected[0].responseMs, 1250);
  ASSERT_EQ(expected[1].responseMs, 1500) << "an answer after midnight keeps its time";
  AnswerStore reopened(file());
  // An empty filter returns every row, which must match the recorded order and every field through
  // AnswerRecord equality.
  EXPECT_EQ(reopened.answers({}), expected);
  // A newly created file must carry the store's current schema version.
  EXPECT_EQ(userVersion(file()), AnswerStore::kSchemaVersion);
}

// Filters read as {study, earliest time, latest N answers per place}. Guess, last 20 gives 20
// right answers at 1000..1950 ms, whose median is the mean of 1450 and 1500, so 1475. Last 25 adds
// five 9000 ms answers, so the 13th of 25 is 1600. Every study, last 20 takes the uncover 4000 ms
// answer and guess answers 1050..1950: 19 right, median (1500+1550)/2 = 1525. Entry 9's times 800,
// 1200, 3000, 5000 give median 2100. From the 11th on leaves 800, 5000, 1200, so median 1200 with
// one right.
TEST_F(ProgressStore, StatisticsCountEachPlacesLatestAnswersByStudyAndPeriod) {
  AnswerStore store(file());
  // Position fret 3, row 1: 25 guess answers, the oldest 5 wrong and slow,
  // the latest 20 right at 1000..1950 ms.
  for (int i = 0; i < 5; ++i) store.record(cellAnswer(noonOf(10) + i, 3, 1, false, 9000));
  // All 20 answers share one cell. The added milliseconds only keep their order, and each response
  // time is 50 ms more than the last.
  for (int i = 0; i < 20; ++i) store.record(cellAnswer(noonOf(11) + i, 3, 1, true, 1000 + 50 * i));
  // The same position in the uncover study: wrong.
  store.record(cellAnswer(noonOf(11) + 100, 3, 1, false, 4000, StudyKind::Uncover));
  // Staff entry 9: four answers, two right; times 800, 1200, 3000, 5000.
  store.record(staffAnswer(noonOf(10), 9, true, 3000));
  // The 800 ms answer is wrong, so right counts and medians do not move in step within the cases.
  store.record(staffAnswer(noonOf(11), 9, false, 800));
  store.record(staffAnswer(noonOf(11) + 1, 9, true, 5000));
  store.record(staffAnswer(noonOf(12), 9, false, 1200));

  // Each case gives the expected stats for cell fret 3 row 1 and for staff entry 9. Zeros mean the
  // filter must exclude that place.
  struct Case {
    const char* name;
    AnswerStore::Filter filter;
    NoteStats cell;
    NoteStats entry9;
  };
  // In staff, last 1, the latest staff answer is the wrong 1200 ms one at noon of the 12th, hence
  // {1, 0, 1200}.
  const Case cases[] = {
      {"guess, last 20", {StudyKind::Guess, 0, 20}, {20, 20, 1475}, {0, 0, 0}},
      {"guess, last 25", {StudyKind::Guess, 0, 25}, {25, 20, 1600}, {0, 0, 0}},
      {"every study, last 20: the uncover answer is the latest",
       {std::nullopt, 0, 20},
       {20, 19, 1525},
       {4, 2, 2100}},
      {"uncover only", {StudyKind::Uncover, 0, 20}, {1, 0, 4000}, {0, 0, 0}},
      {"staff, from the 11th on", {StudyKind::Staff, noonOf(11) - 1, 20}, {0, 0, 0}, {3, 1, 1200}},
      {"staff, last 1", {StudyKind::Staff, 0, 1}, {0, 0, 0}, {1, 0, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cells = store.cellStats(c.filter, Instrument::standard());
    // Cells are laid out fret-major, so fret 3, row 1 on the six-string standard board is 3 * 6 +
    // 1 = 19.
    const NoteStats& cell = cells[3 * 6 + 1];
    EXPECT_EQ(cell.answers, c.cell.answers);
    EXPECT_EQ(cell.right, c.cell.right);
    EXPECT_EQ(cell.medianMs, c.cell.medianMs);
    // Sums every other cell to prove no staff answer and no other position was counted anywhere
    // else on the board.
    int others = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (i != 3 * 6 + 1) others += cells[i].answers;
    EXPECT_EQ(others, 0) << "staff answers have no position";
    const auto entries = store.entryStats(c.filter);
    EXPECT_EQ(entries[9].answers, c.entry9.answers);
    EXPECT_EQ(entries[9].right, c.entry9.right);
    EXPECT_EQ(entries[9].medianMs, c.entry9.medianMs);
  }
}

// The 10th has 900 and 1100 right and 3000 wrong, so 3 answers, 2 right, median 1100. The 12th has
// four right answers and the wrong 23:59 one: sorted 400, 1000, 1800, 2000, 6000, so median 1800.
TEST_F(ProgressStore, DaysCountTheirAnswersAccuracyAndMedianTime) {
  AnswerStore store(file());
  for (int ms : {900, 1100, 3000}) store.record(staffAnswer(noonOf(10), 1, ms < 2000, ms));
  for (int ms : {400, 1000, 2000, 6000}) store.record(staffAnswer(noonOf(12), 2, true, ms));
  // Late in the evening, local time: still the 12th.
  store.record(cellAnswer(QDateTime(QDate(2026, 12, 12), QTime(23, 59)).toMSecsSinceEpoch(), 1, 1,
                          false, 1800));
  // Days come back in ascending order, and days without answers are left out, so the 11th gives no
  // entry.
  const auto days = store.dayStats({});
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day, QDate(2026, 12, 10));
  EXPECT_EQ(days[0].answers, 3);
  EXPECT_EQ(days[0].right, 2);
  EXPECT_EQ(days[0].medianMs, 1100);
  EXPECT_EQ(days[1].day, QDate(2026, 12, 12));
  EXPECT_EQ(days[1].answers, 5);
  EXPECT_EQ(days[1].right, 4);
  EXPECT_EQ(days[1].medianMs, 1800);
  // A guess filter keeps only the late-evening cell answer, which leaves a single day holding one
  // answer.
  const auto guessOnly = store.dayStats({StudyKind::Guess, 0, 20});
  ASSERT_EQ(guessOnly.size(), 1u);
  EXPECT_EQ(guessOnly[0].answers, 1);
}

// A file written by the first version of the program: the answers table
// without its indexes, user_version 1.
TEST_F(ProgressStore, AFirstVersionFileOpensWithItsRowsAndIsBroughtUpToDate) {
  {
    // Writes the old layout by hand: no instrument column and no indexes, so fret and string_row
    // fall to their defaults for these staff rows.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
    db.setDatabaseName(file());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, study INTEGER "
        "NOT NULL, staff_entry INTEGER NOT NULL DEFAULT 0, midi_note INTEGER NOT NULL DEFAULT 0, "
        "fret INTEGER NOT NULL DEFAULT -1, string_row INTEGER NOT NULL DEFAULT -1, answer TEXT "
        "NOT NULL DEFAULT '', correct INTEGER NOT NULL, response_ms INTEGER NOT NULL, source "
        "INTEGER NOT NULL)")));
    ASSERT_TRUE(q.exec(
        QStringLiteral(
            "INSERT INTO answers (at_ms, study, staff_entry, midi_note, answer, correct, "
            "response_ms, source) VALUES (%1, 0, 5, 67, 'G', 1, 1400, 0), (%2, 0, 6, 65, 'E', 0, "
            "2600, 0)")
            .arg(noonOf(1))
            .arg(noonOf(2))));
    // Marks the file as version 1, which the store must recognise and upgrade when it opens.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
  }
  // Drops the "v1" connection before the store opens the file, so the store's upgrade is the only
  // writer.
  QSqlDatabase::removeDatabase(QStringLiteral("v1"));

  {
    // Opening upgrades the file in place; recording on it then adds a third row after the two old
    // ones.
    AnswerStore store(file());
    store.record(staffAnswer(noonOf(3), 5, true, 1000));
    const auto rows = store.answers({});
    // Rows are ordered by time, so the two first-version rows come before the one recorded now.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].staffEntry, 5);
    EXPECT_EQ(rows[0].answer, QStringLiteral("G"));
    EXPECT_EQ(rows[1].responseMs, 2600);
    EXPECT_FALSE(rows[1].correct);
    // The old entry 5 answer and the new one both count, so the upgraded rows feed statistics like
    // fresh ones.
    EXPECT_EQ(store.entryStats({})[5].answers, 2);
  }
  EXPECT_EQ(userVersion(file()), kProgressSchemaVersion);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
  db.setDatabaseName(file());
  ASSERT_TRUE(db.open());
  QSqlQuery q(db);
  // All four named indexes must exist after the upgrade, since the first-version table had none.
  ASSERT_TRUE(
      q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                            "name IN ('answers_by_cell', 'answers_by_entry', "
                            "'answers_by_study_cell', 'answers_by_study_entry')")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 4);
  // The upgraded file must report WAL journaling, which SQLite keeps in the file itself.
  ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
  // The connection is declared at test scope, so the query is finished, the database closed and
  // the handle emptied before removeDatabase, or Qt would still see it in use.
  q.finish();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// Timestamps are written in UTC ISO form with milliseconds and Z, and study and source are written
// as words. Fields holding commas or quotes are wrapped in quotes, with inner quotes doubled.
TEST_F(ProgressStore, ExportWritesOneQuotedLinePerAnswerAndResetForgetsEverything) {
  AnswerStore store(file());
  AnswerRecord a =
      staffAnswer(QDateTime(QDate(2026, 12, 1), QTime(8, 30), QTimeZone::utc()).toMSecsSinceEpoch(),
                  11, false, 2345);
  a.answer = QStringLiteral("say \"B, not A\"");
  store.record(a);
  AnswerRecord sevenString = cellAnswer(a.atMs + 1000, 12, 5, true, 800);
  // Instrument 9 must appear unchanged in the last CSV column, beside 0 for the first row.
  sevenString.instrument = 9;
  store.record(sevenString);
  const QString csv = dir.path() + QStringLiteral("/out.csv");
  ASSERT_TRUE(store.exportCsv(csv, {}));
  QFile in(csv);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromUtf8(in.readAll()),
      QStringLiteral(
          "when,study,staff_entry,midi_note,fret,string_row,answer,correct,response_ms,"
          "source,instrument\n"
          "2026-12-01T08:30:00.000Z,staff,11,51,-1,-1,\"say \"\"B, not A\"\"\",0,2345,button,0\n"
          "2026-12-01T08:30:01.000Z,guess,0,0,12,5,fret 12 string 5,1,800,fretboard,9\n"));
  // A folder that does not exist makes export return false rather than create it.
  EXPECT_FALSE(store.exportCsv(dir.path() + QStringLiteral("/no/such/folder/out.csv"), {}));

  // This answer is still queued and not yet written when the reset runs. The empty result
  // afterwards shows the reset drops queued answers as well as stored ones.
  store.record(staffAnswer(noonOf(4), 1, true, 900));  // still queued at the reset
  ASSERT_TRUE(store.reset());
  EXPECT_TRUE(store.answers({}).empty());
  store.record(staffAnswer(noonOf(5), 2, true, 900));
  EXPECT_EQ(store.answers({}).size(), 1u) << "recording goes on after a reset";
}

// --- The memory states kept beside the answers.

constexpr DayClock kDays{0, 4};

// Runs statements on the file through a connection of the test's own.
void runSql(const QString& file, const QStringList& statements) {
  {
    // Runs each statement in turn and fails the test, showing the statement and SQLite's error, at
    // the first that does not execute.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sql"));
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const QString& statement : statements)
      ASSERT_TRUE(q.exec(statement))
          << statement.toStdString() << ": " << q.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("sql"));
}

// Returns -1 when the file does not open or the count query fails. The table name is concatenated
// into the SQL, so only the tests' own table names are passed.
qint64 countOf(const QString& file, const QString& table) {
  qint64 count = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("n"));
    db.setDatabaseName(file);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
        count = q.value(0).toLongLong();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("n"));
  return count;
}

// A file as the program of `version` left it, holding `rows` (whose
// instruments, which that program did not know, are left out).
void writeOldFile(const QString& file, int version, const std::vector<AnswerRecord>& rows) {
  {
    // prepareProgressFile builds the schema of `version` and yields std::nullopt on success. Rows
    // are then bound in column order, with no instrument column.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    ASSERT_EQ(prepareProgressFile(db, version), std::nullopt);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO answers (at_ms, study, staff_entry, midi_note, fret, string_row, answer, "
        "correct, response_ms, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const AnswerRecord& a : rows) {
      for (const QVariant& v :
           {QVariant(a.atMs), QVariant(int(a.study)), QVariant(a.staffEntry), QVariant(a.midiNote),
            QVariant(a.fret), QVariant(a.stringRow), QVariant(a.answer), QVariant(int(a.correct)),
            QVariant(a.responseMs), QVariant(int(a.source))})
        q.addBindValue(v);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("old"));
  // Confirms the file reports the requested version, so the store's upgrade path for that version
  // is what runs next.
  ASSERT_EQ(userVersion(file), version);
}

// Answers over four days, in every study, as the memory is to read them.
struct MemoryRow {
  // The answer as stored in the progress file.
  AnswerRecord row;
  std::optional<ItemKey> item;  // nothing: an answer the memory leaves out
};
// Five items appear: staff notes 7 and 12, and positions (0,1,3), (0,2,5) and (0,5,12).
// positionItem takes instrument, string row and fret, so cell fret 3 row 1 becomes (0,1,3). Guess
// and uncover answers on one position share an item. The answers span the first, second and fourth
// day after t0.
std::vector<MemoryRow> memoryRows() {
  const qint64 day = 86'400'000;
  const qint64 t0 =
      QDateTime(QDate(2026, 12, 1), QTime(18, 0), QTimeZone::utc()).toMSecsSinceEpoch();
  // A guess answer with fret and row -1 has no position, so it is stored but given no memory item.
  AnswerRecord noCell = cellAnswer(t0 + 2 * day + 7, 0, 0, false, 2000, StudyKind::Guess);
  noCell.fret = noCell.stringRow = -1;
  noCell.source = AnswerSource::PlayedNote;
  std::vector<MemoryRow> rows = {
      {staffAnswer(t0, 7, false, 4000), staffNoteItem(7)},
      {staffAnswer(t0 + 5000, 7, true, 1200), staffNoteItem(7)},
      {staffAnswer(t0 + 9000, 12, true, 7000), staffNoteItem(12)},
      {cellAnswer(t0 + 12000, 3, 1, true, 900), positionItem(0, 1, 3)},
      {cellAnswer(t0 + 15000, 5, 2, false, 6500, StudyKind::Uncover), positionItem(0, 2, 5)},
      {staffAnswer(t0 + day, 7, true, 2500), staffNoteItem(7)},
      {cellAnswer(t0 + day + 1000, 3, 1, true, 2000), positionItem(0, 1, 3)},
      {cellAnswer(t0 + day + 2000, 5, 2, true, 3000, StudyKind::Uncover), positionItem(0, 2, 5)},
      {noCell, std::nullopt},
      {staffAnswer(t0 + 3 * day, 12, false, 3000), staffNoteItem(12)},
      {staffAnswer(t0 + 3 * day + 100, 7, true, 1000), staffNoteItem(7)},
      {cellAnswer(t0 + 3 * day + 200, 12, 5, true, 1100), positionItem(0, 5, 12)},
  };
  return rows;
}

// Builds the expected model independently: only rows with an item, in their given order, replayed
// with a default Fsrs and the same kDays the stores use.
MemoryModel replayOf(const std::vector<MemoryRow>& rows) {
  std::vector<RecordedAnswer> history;
  for (const MemoryRow& r : rows)
    if (r.item)
      history.push_back(
          {*r.item, r.row.atMs, r.row.correct, r.row.responseMs, static_cast<int>(r.row.study)});
  // Uses the same day clock as every store opened with kDays, so the store and the replay split
  // days alike.
  return MemoryModel::replay(history, Fsrs(), kDays);
}

// Iterates only `want`'s items, but the equal item counts rule out extra items in `got`. Stability
// and difficulty use EXPECT_DOUBLE_EQ, which allows a few units in the last place for values read
// back from the table.
void expectSameMemory(const std::optional<MemoryModel>& got, const MemoryModel& want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->items(), want.items());
  EXPECT_EQ(got->answers(), want.answers());
  EXPECT_EQ(got->answersSinceNewItem(), want.answersSinceNewItem());
  EXPECT_EQ(got->bands().latest(), want.bands().latest());
  for (const auto& [item, w] : want.all()) {
    SCOPED_TRACE(::testing::Message() << "item " << std::hex << item.value);
    const ItemMemory* g = got->find(item);
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->state.stability, w.state.stability);
    EXPECT_DOUBLE_EQ(g->state.difficulty, w.state.difficulty);
    EXPECT_EQ(g->lastReviewMs, w.lastReviewMs);
    EXPECT_EQ(g->lastDay, w.lastDay);
    EXPECT_EQ(g->reviews, w.reviews);
    EXPECT_EQ(g->lapses, w.lapses);
    EXPECT_EQ(g->introducedAt, w.introducedAt);
  }
}

// A file of the version before the memory, holding answers and no states:
// brought up to date with nothing lost, and its states built from the answers.
TEST_F(ProgressStore, AFileFromBeforeTheMemoryGetsTheStatesOfItsAnswers) {
  // The memory table did not exist at version 3, so the store must build every state from the
  // stored answers during the open.
  const std::vector<MemoryRow> rows = memoryRows();
  std::vector<AnswerRecord> answers;
  for (const MemoryRow& r : rows) answers.push_back(r.row);
  writeOldFile(file(), 3, answers);
  const MemoryModel expected = replayOf(rows);
  ASSERT_EQ(expected.items(), 5u);
  {
    AnswerStore store(file(), {}, {.days = kDays});
    EXPECT_EQ(store.answers({}), answers);
    expectSameMemory(store.memory(), expected);
  }
  EXPECT_EQ(userVersion(file()), AnswerStore::kSchemaVersion);
  // The states count as written at the open, since the store is closed before this count.
  EXPECT_EQ(countOf(file(), QStringLiteral("memory_states")), 5) << "written at the open";
}

// A file of the version before instruments: every answer in it was given
// on the standard guitar, and opens as its answers, nothing lost; the
// position indexes lead with the instrument.
TEST_F(ProgressStore, AFileFromBeforeInstrumentsOpensAsTheStandardGuitars) {
  // The version 4 table has no instrument column. Rows built here carry instrument 0, so after the
  // upgrade they must compare equal to what the store reads.
  const std::vector<AnswerRecord> rows = {
      cellAnswer(noonOf(1), 3, 1, true, 900),
      cellAnswer(noonOf(1) + 1, 3, 1, false, 1500, StudyKind::Uncover),
      staffAnswer(noonOf(1) + 2, 9, false, 2000),
      cellAnswer(noonOf(1) + 3, 0, 5, true, 1200),
  };
  writeOldFile(file(), 4, rows);
  {
    AnswerStore store(file(), {}, {.days = kDays});
    EXPECT_EQ(store.answers({}), rows) << "each with instrument 0";
    const auto standard = store.cellStats({}, Instrument::standard());
    // The guess and uncover answers on fret 3 row 1 both count under an empty filter.
    EXPECT_EQ(standard[3 * 6 + 1].answers, 2);
    EXPECT_EQ(standard[0 * 6 + 5].answers, 1);
    int onDropD = 0;
    // The same positions on Drop D must show nothing, since every old answer now belongs to the
    // standard guitar.
    for (const NoteStats& s : store.cellStats({}, Instrument::fromPreset(Preset::DropD)))
      onDropD += s.answers;
    EXPECT_EQ(onDropD, 0);
    const std::optional<MemoryModel> memory = store.memory();
    ASSERT_TRUE(memory.has_value());
    EXPECT_NE(memory->find(positionItem(0, 1, 3)), nullptr);
    EXPECT_NE(memory->find(positionItem(0, 5, 0)), nullptr);
    // Three items: position (0,1,3), shared by both studies, position (0,5,0), and staff note 9.
    EXPECT_EQ(memory->items(), 3u);
  }
  EXPECT_EQ(userVersion(file()), kProgressSchemaVersion);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("idx"));
  {
    db.setDatabaseName(file());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const char* index : {"answers_by_cell", "answers_by_study_cell"}) {
      SCOPED_TRACE(index);
      ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA index_info(%1)").arg(QLatin1String(index))));
      QStringList columns;
      while (q.next()) columns << q.value(2).toString();
      EXPECT_TRUE(columns.startsWith(QStringLiteral("instrument")) ||
                  columns.mid(0, 2) ==
                      QStringList({QStringLiteral("study"), QStringLiteral("instrument")}))
          << columns.join(QLatin1Char(',')).toStdString();
    }
    db.close();
  }
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("idx"));
}

// The same position on two tunings is two places: the answers of one never
// count for the other, on the board of its own size, and the memory keeps
// them apart; a staff note is one note on every instrument.
TEST_F(ProgressStore, PositionsAreKeptPerInstrument) {
  // A seven-string board widened to 24 frets, so cell fret 24 on row 6 exists only on this
  // instrument.
  Instrument seven24 = Instrument::fromPreset(Preset::SevenString);
  seven24.frets = 24;
  const Instrument dropD = Instrument::fromPreset(Preset::DropD);
  // Copies the answer and stamps it with the instrument's progress number, which is the number the
  // store keys positions by.
  auto on = [](AnswerRecord a, const Instrument& instrument) {
    a.instrument = instrument.progressNumber();
    return a;
  };
  {
    AnswerStore store(file(), {}, {.days = kDays});
    store.record(cellAnswer(noonOf(1), 3, 5, true, 900));
    store.record(on(cellAnswer(noonOf(1) + 1, 3, 5, false, 4000), dropD));
    store.record(on(cellAnswer(noonOf(1) + 2, 3, 5, false, 5000), dropD));
    store.record(on(cellAnswer(noonOf(1) + 3, 24, 6, true, 1100), seven24));
    store.record(on(staffAnswer(noonOf(1) + 4, 9, true, 1000), dropD));
    store.record(staffAnswer(noonOf(1) + 5, 9, false, 2000));
    // Flush must report success before the store closes, so the reopened store sees all six
    // answers.
    ASSERT_TRUE(store.flush());
  }
  AnswerStore store(file(), {}, {.days = kDays});
  struct Case {
    const char* name;
    Instrument instrument;
    FretCell cell;
    NoteStats stats;
  };
  const Case cases[] = {
      {"standard", Instrument::standard(), {3, 5}, {1, 1, 900}},
      {"Drop D", dropD, {3, 5}, {2, 0, 4500}},
      {"7-string, fret 24 of the low B", seven24, {24, 6}, {1, 1, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every cell answer here is a guess answer, so the empty filter and the guess last-20 filter
    // must give the same numbers.
    for (const auto& filter : {AnswerFilter{}, AnswerFilter{StudyKind::Guess, 0, 20}}) {
      const std::vector<NoteStats> cells = store.cellStats(filter, c.instrument);
      // Each board has its own size: columns times strings of that instrument.
      ASSERT_EQ(cells.size(), std::size_t(c.instrument.columnCount() * c.instrument.stringCount()));
      // Same fret-major layout, so seven24's cell is 24 * 7 + 6 = 174.
      const std::size_t at = std::size_t(c.cell.fret * c.instrument.stringCount() + c.cell.row);
      EXPECT_EQ(cells[at].answers, c.stats.answers);
      EXPECT_EQ(cells[at].right, c.stats.right);
      EXPECT_EQ(cells[at].medianMs, c.stats.medianMs);
      int total = 0;
      for (const NoteStats& s : cells) total += s.answers;
      EXPECT_EQ(total, c.stats.answers) << "nothing of the other instruments";
    }
  }
  // Staff answers are not tied to an instrument, so the Drop D and standard answers on entry 9 add
  // up.
  EXPECT_EQ(store.entryStats({})[9].answers, 2) << "the staff note of both instruments";
  const std::optional<MemoryModel> memory = store.memory();
  ASSERT_TRUE(memory.has_value());
  EXPECT_EQ(memory->items(), 4u) << "three positions and one staff note";
  for (const ItemKey item : {positionItem(0, 5, 3), positionItem(dropD.progressNumber(), 5, 3),
                             positionItem(seven24.progressNumber(), 6, 24), staffNoteItem(9)})
    EXPECT_NE(memory->find(item), nullptr) << std::hex << item.value;
}

// Kept answer by answer, in batches, they are what a replay of the same
// answers gives; they come back from the table, and are built again when an
// older copy of the program added answers without them.
TEST_F(ProgressStore, StatesKeptAnswerByAnswerEqualAReplayOfTheSameAnswers) {
  // Flushes after the 4th, 8th and 12th answers, so states are written in three batches and must
  // still match one replay.
  std::vector<MemoryRow> rows = memoryRows();
  {
    AnswerStore store(file(), {}, {.days = kDays});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      store.record(rows[i].row);
      if (i % 4 == 3) ASSERT_TRUE(store.flush());
    }
    expectSameMemory(store.memory(), replayOf(rows));
  }
  // From the table: its states are those written, so a damaged stability
  // would show (and be replayed); an intact one is taken as it stands.
  {
    AnswerStore store(file(), {}, {.days = kDays});
    expectSameMemory(store.memory(), replayOf(rows));
  }
  // Staff note 7 has four reviews in memoryRows. Adding 5 in the table and then reading 9 shows
  // the open took states from the table instead of replaying.
  runSql(file(), {QStringLiteral("UPDATE memory_states SET reviews = reviews + 5")});
  {
    AnswerStore store(file(), {}, {.days = kDays});
    const std::optional<MemoryModel> loaded = store.memory();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->find(staffNoteItem(7))->reviews, 4 + 5)
        << "read from the table, not replayed";
  }
  // Undoes the change, so later replays compare equal again.
  runSql(file(), {QStringLiteral("UPDATE memory_states SET reviews = reviews - 5")});

  // An older copy of the program writes answers and leaves the states be.
  const qint64 later = rows.back().row.atMs + 86'400'000;
  // These two rows enter only the answers table. Staff note 3 is a new item that the stored states
  // know nothing of.
  const MemoryRow older[] = {{staffAnswer(later, 7, false, 3000), staffNoteItem(7)},
                             {staffAnswer(later + 10, 3, true, 2000), staffNoteItem(3)}};
  for (const MemoryRow& r : older) {
    rows.push_back(r);
    runSql(file(),
           {QStringLiteral("INSERT INTO answers (at_ms, study, staff_entry, midi_note, answer, "
                           "correct, response_ms, source) VALUES (%1, 0, %2, 50, 'C', %3, %4, 0)")
                .arg(r.row.atMs)
                .arg(r.row.staffEntry)
                .arg(r.row.correct ? 1 : 0)
                .arg(r.row.responseMs)});
  }
  {
    AnswerStore store(file(), {}, {.days = kDays});
    expectSameMemory(store.memory(), replayOf(rows));
    // The next answer goes on from the states built again.
    rows.push_back({staffAnswer(later + 20, 3, true, 1500), staffNoteItem(3)});
    store.record(rows.back().row);
    expectSameMemory(store.memory(), replayOf(rows));

    // Reset must empty the in-memory model and both tables, as the counts after the store closes
    // confirm.
    ASSERT_TRUE(store.reset());
    const std::optional<MemoryModel> emptied = store.memory();
    ASSERT_TRUE(emptied.has_value());
    EXPECT_EQ(emptied->items(), 0u);
  }
  EXPECT_EQ(countOf(file(), QStringLiteral("memory_states")), 0);
  EXPECT_EQ(countOf(file(), QStringLiteral("answers")), 0);
}

// progressFileFor takes the program folder, the settings file and the user's data folder. Settings
// beside the program put the file there. Settings elsewhere use the data folder, unless the
// program folder already holds progress.sqlite.
TEST(ProgressPlace, BesideTheProgramWithItsSettingsElseTheUsersDataFolder) {
  QTemporaryDir root;
  const QString bin = root.path() + "/bin", other = root.path() + "/other",
                data = root.path() + "/data/fretlark", kept = root.path() + "/kept";
  for (const QString& d : {bin, other, kept}) QDir().mkpath(d);
  // An empty file is enough. The temporary QFile closes it at once, and only its presence matters.
  QFile(kept + "/progress.sqlite").open(QIODevice::WriteOnly);
  struct Case {
    const char* name;
    QString programDir, settingsFile, expected;
  };
  const Case cases[] = {
      {"settings beside the program", bin, bin + "/Setup.ini", bin + "/progress.sqlite"},
      {"settings in the user's folder", bin, other + "/Setup.ini", data + "/progress.sqlite"},
      {"a folder already holding one", kept, other + "/Setup.ini", kept + "/progress.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder is never created, so only the returned path is checked, not whether it
    // exists.
    EXPECT_EQ(progressFileFor(c.programDir, c.settingsFile, data), c.expected);
  }
}

}  // namespace
}  // namespace fretlark
