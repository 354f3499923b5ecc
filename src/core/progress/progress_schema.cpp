#include "core/progress/progress_schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

namespace fretlark {

namespace {

// The schema, one step per version.
struct MigrationStep {
  int version;
  std::vector<const char*> statements;
};
const std::vector<MigrationStep>& migrationSteps() {
  static const std::vector<MigrationStep> steps = {
      {1,
       {"CREATE TABLE answers ("
        " id INTEGER PRIMARY KEY,"
        " at_ms INTEGER NOT NULL,"
        " study INTEGER NOT NULL,"
        " staff_entry INTEGER NOT NULL DEFAULT 0,"
        " midi_note INTEGER NOT NULL DEFAULT 0,"
        " fret INTEGER NOT NULL DEFAULT -1,"
        " string_row INTEGER NOT NULL DEFAULT -1,"
        " answer TEXT NOT NULL DEFAULT '',"
        " correct INTEGER NOT NULL,"
        " response_ms INTEGER NOT NULL,"
        " source INTEGER NOT NULL)"}},
      // The window asks for the latest answers of each position and note.
      {2,
       {"CREATE INDEX answers_by_cell ON answers (fret, string_row, at_ms)",
        "CREATE INDEX answers_by_entry ON answers (staff_entry, at_ms)"}},
      // With a study chosen, a place the study never asks (a position in the
      // staff study) would otherwise walk every answer of that place.
      {3,
       {"CREATE INDEX answers_by_study_cell ON answers (study, fret, string_row, at_ms)",
        "CREATE INDEX answers_by_study_entry ON answers (study, staff_entry, at_ms)"}},
      // The memory of each position and note. The tables start empty: the
      // states are built by replaying the answers already in the file, off
      // the window's thread, when it is next opened (memory_states.cpp).
      {4,
       {"CREATE TABLE memory_states ("
        " item INTEGER PRIMARY KEY,"
        " stability REAL NOT NULL,"
        " difficulty REAL NOT NULL,"
        " last_review_ms INTEGER NOT NULL,"
        " last_day INTEGER NOT NULL,"
        " reviews INTEGER NOT NULL,"
        " lapses INTEGER NOT NULL,"
        " introduced_at INTEGER NOT NULL)",
        // Each study's latest right answer times, oldest first, comma-separated:
        // the grade bands' usual time.
        "CREATE TABLE memory_paces (study INTEGER PRIMARY KEY, latest_ms TEXT NOT NULL)",
        // The latest answer the states have taken, and the counts the
        // introduction of new items goes by.
        "CREATE TABLE memory_progress ("
        " id INTEGER PRIMARY KEY CHECK (id = 1),"
        " through_answer INTEGER NOT NULL,"
        " answers INTEGER NOT NULL,"
        " last_introduced INTEGER NOT NULL)"}},
      // Positions are kept per instrument (its progress number: the tuning
      // and string count), and the answers already in the file were given
      // on the standard guitar, 0. Adding a column with a constant default
      // leaves the rows as they are; the position indexes lead with it, so
      // the window's walk to one instrument's positions stays as short.
      {5,
       {"ALTER TABLE answers ADD COLUMN instrument INTEGER NOT NULL DEFAULT 0",
        "DROP INDEX answers_by_cell",
        "CREATE INDEX answers_by_cell ON answers (instrument, fret, string_row, at_ms)",
        "DROP INDEX answers_by_study_cell",
        "CREATE INDEX answers_by_study_cell ON answers"
        " (study, instrument, fret, string_row, at_ms)"}},
  };
  return steps;
}

}  // namespace

bool isOtherDatabase(QSqlDatabase& db) {
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return false;
  if (query.value(0).toInt() != 0) return false;
  query.finish();
  return query.exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1")) && query.next();
}

std::optional<QSqlError> prepareProgressFile(QSqlDatabase& db, int upTo) {
  QSqlQuery query(db);
  // Reading the header first tells a file that is no database at all.
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return query.lastError();
  int version = query.value(0).toInt();
  query.finish();
  if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) return query.lastError();
  query.finish();
  // Writes append and the queries walk an index to each place's latest
  // answers: a small page cache serves both, and keeps the program's memory
  // level as the file grows (SQLite's default would take 2 MB of it).
  if (!query.exec(QStringLiteral("PRAGMA cache_size=-256"))) return query.lastError();
  query.finish();
  // The log is cut back after each checkpoint: after a full disk it must not
  // keep the room the backlog once took.
  if (!query.exec(QStringLiteral("PRAGMA journal_size_limit=1048576"))) return query.lastError();
  query.finish();
  for (const MigrationStep& step : migrationSteps()) {
    if (step.version <= version || step.version > upTo) continue;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return query.lastError();
    bool done = true;
    for (const char* statement : step.statements)
      if (done && !query.exec(QString::fromLatin1(statement))) done = false;
    if (done && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version)))
      done = false;
    if (done && !query.exec(QStringLiteral("COMMIT"))) done = false;
    if (!done) {
      const QSqlError error = query.lastError();
      query.finish();
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      return error;
    }
    version = step.version;
  }
  return std::nullopt;
}

}  // namespace fretlark
