#pragma once

#include <QDate>
#include <QStringList>

#include "core/progress/answer_queries.h"

namespace fretlark {

// The Progress window's two filters: the choices in their lists, and the
// answers a pair of choices reads.
QStringList studyFilterChoices();   // all studies, staff notes, Guess Notes, Uncover Notes
QStringList periodFilterChoices();  // all time, today, the last 7 days, the last 30 days
// Each position and note judged on its last `lastAnswers`; days counted back from `today`.
AnswerFilter answerFilterOf(int studyChoice, int periodChoice, const QDate& today, int lastAnswers);

}  // namespace fretlark
