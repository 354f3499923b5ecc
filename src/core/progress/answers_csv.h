#pragma once

#include <QString>
#include <functional>

#include "core/progress/answer_record.h"

namespace fretlark {

// Hands each answer to `row`, oldest first; whether every one was read.
using AnswerRows = std::function<bool(const std::function<void(const AnswerRecord&)>& row)>;

// Writes answers to a CSV file, one line each after a header, times in UTC;
// the file is replaced whole or not at all, and readable by its owner only.
// The answers are written as they come, so none but a few lines are held.
// Whether it was written.
bool writeAnswersCsv(const QString& path, const AnswerRows& answers);

// A free-text cell as a spreadsheet takes it: quoted where CSV needs it, and
// one that would start a formula (=, +, -, @, a tab or a carriage return)
// shown as the text it is.
QString csvTextField(const QString& text);

}  // namespace fretlark
