/*
 * Converts answer fields between their stored and exported forms: study and source names for the
 * CSV export, range-checked numbers back to the enums for rows read from the file, and a response
 * time from two clock readings.
 */
#include "core/progress/answer_record.h"

#include <cmath>

namespace fretlark {

int elapsedMs(float shownSeconds, float answeredSeconds) {
  // The subtraction is done in double, so float rounding of the two readings does not add to the
  // error of the difference.
  double seconds = static_cast<double>(answeredSeconds) - shownSeconds;
  // A negative difference means midnight passed: shown at 86399.5 and answered at 0.3 gives
  // -86399.2, plus one day 0.8, so 800 ms.
  if (seconds < 0) seconds += 86400.0;
  return static_cast<int>(std::lround(seconds * 1000.0));
}

QString studyName(StudyKind study) {
  switch (study) {
    case StudyKind::Staff:
      return QStringLiteral("staff");
    case StudyKind::Guess:
      return QStringLiteral("guess");
    case StudyKind::Uncover:
      return QStringLiteral("uncover");
    case StudyKind::NamePosition:
      return QStringLiteral("name-position");
    case StudyKind::FindByEar:
      return QStringLiteral("find-by-ear");
  }
  return QStringLiteral("unknown");
}

QString sourceName(AnswerSource source) {
  switch (source) {
    case AnswerSource::AnswerButton:
      return QStringLiteral("button");
    case AnswerSource::FretboardPress:
      return QStringLiteral("fretboard");
    case AnswerSource::NoteLabel:
      return QStringLiteral("label");
    case AnswerSource::PlayedNote:
      return QStringLiteral("played");
  }
  return QStringLiteral("unknown");
}

std::optional<StudyKind> studyFromNumber(int number) {
  // A number outside 0 up to FindByEar names no study, so the row gets nothing instead of a cast.
  if (number < 0 || number > static_cast<int>(StudyKind::FindByEar)) return std::nullopt;
  return static_cast<StudyKind>(number);
}

std::optional<AnswerSource> sourceFromNumber(int number) {
  if (number < 0 || number > 3) return std::nullopt;
  return static_cast<AnswerSource>(number);
}

}  // namespace fretlark
