#include "gui/windows/progress/progress_filters.h"

namespace fretlark {

QStringList studyFilterChoices() {
  return {QStringLiteral("All studies"), QStringLiteral("Staff notes"),
          QStringLiteral("Guess Notes"), QStringLiteral("Uncover Notes")};
}

QStringList periodFilterChoices() {
  return {QStringLiteral("All time"), QStringLiteral("Today"), QStringLiteral("Last 7 days"),
          QStringLiteral("Last 30 days")};
}

AnswerFilter answerFilterOf(int studyChoice, int periodChoice, const QDate& today,
                            int lastAnswers) {
  AnswerFilter f;
  f.lastN = lastAnswers;
  if (studyChoice >= 1) f.study = studyFromNumber(studyChoice - 1);
  switch (periodChoice) {
    case 1:
      f.sinceMs = today.startOfDay().toMSecsSinceEpoch();
      break;
    case 2:
      f.sinceMs = today.addDays(-6).startOfDay().toMSecsSinceEpoch();
      break;
    case 3:
      f.sinceMs = today.addDays(-29).startOfDay().toMSecsSinceEpoch();
      break;
    default:
      break;
  }
  return f;
}

}  // namespace fretlark
