#pragma once

#include <QString>
#include <vector>

#include "core/progress/answer_record.h"

namespace fretlark {

// Writes answers to a CSV file, one line each after a header, times in UTC;
// the file is replaced whole or not at all. Whether it was written.
bool writeAnswersCsv(const QString& path, const std::vector<AnswerRecord>& answers);

}  // namespace fretlark
