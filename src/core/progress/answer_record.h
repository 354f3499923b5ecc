#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/trainer/answer.h"

namespace fretlark {

// One judged answer, as the progress file keeps it.
struct AnswerRecord {
  qint64 atMs = 0;  // when it was given, milliseconds since the Unix epoch (UTC)
  StudyKind study = StudyKind::Staff;
  int staffEntry = 0;  // the staff note asked, 1..21; 0 when the question had none
  int midiNote = 0;    // the pitch asked; 0 with no staff entry, nor position or pitch asked
  // The fretboard position given, fret 0..24 and string row 0..7 (the
  // position marked, for a name given in Name the Position); -1 when the
  // answer named no position.
  int fret = -1;
  int stringRow = -1;
  // The instrument the answer was given on, by its progress number (0 the
  // guitar in standard tuning): a position means a note only on its own.
  int instrument = 0;
  QString answer;  // what was given, as text ("E", "F#", "fret 3 string 2" ...)
  bool correct = false;
  int responseMs = 0;  // from the moment the question was shown to the answer
  AnswerSource source = AnswerSource::AnswerButton;

  bool hasCell() const { return fret >= 0 && stringRow >= 0; }
  friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};

// The milliseconds between two readings of the seconds-since-midnight clock;
// an answer given after midnight still gets the time it took.
int elapsedMs(float shownSeconds, float answeredSeconds);

QString studyName(StudyKind study);
QString sourceName(AnswerSource source);
std::optional<StudyKind> studyFromNumber(int number);
std::optional<AnswerSource> sourceFromNumber(int number);

}  // namespace fretlark
