#pragma once

#include <QString>
#include <QtGlobal>

#include "core/progress/answer_record.h"

namespace fretlark::testing {

// A row of the progress file for a press on the board at fret, string row.
inline AnswerRecord cellAnswer(qint64 at, int fret, int row, bool correct, int ms,
                               StudyKind study = StudyKind::Guess) {
  AnswerRecord a;
  a.atMs = at;
  a.study = study;
  a.fret = fret;
  a.stringRow = row;
  a.answer = QStringLiteral("fret %1 string %2").arg(fret).arg(row);
  a.correct = correct;
  a.responseMs = ms;
  a.source = AnswerSource::FretboardPress;
  return a;
}

// A row of the progress file for a staff note (entry 1..21) answered with a button.
inline AnswerRecord staffAnswer(qint64 at, int entry, bool correct, int ms) {
  AnswerRecord a;
  a.atMs = at;
  a.study = StudyKind::Staff;
  a.staffEntry = entry;
  a.midiNote = 40 + entry;
  a.answer = QStringLiteral("C");
  a.correct = correct;
  a.responseMs = ms;
  return a;
}

}  // namespace fretlark::testing
