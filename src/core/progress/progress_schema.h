#pragma once

#include <QSqlError>
#include <optional>

class QSqlDatabase;

namespace fretlark {

// The version of the progress file's tables this program writes; a file of an
// earlier version is brought up to it when opened.
inline constexpr int kProgressSchemaVersion = 5;

// Readies a freshly opened progress file: write-ahead logging, a small page
// cache, and the schema brought up to date one version at a time, each step
// in its own transaction. A file from a newer program is used as it is. The
// error of the statement that failed, if one did (a half-done step is rolled
// back). `upTo` stops the steps at an earlier version: a file as an older
// program left it.
std::optional<QSqlError> prepareProgressFile(QSqlDatabase& db, int upTo = kProgressSchemaVersion);

// Whether an open file is some other program's database (tables, and no
// version of ours), which the program must not add its table to.
bool isOtherDatabase(QSqlDatabase& db);

}  // namespace fretlark
