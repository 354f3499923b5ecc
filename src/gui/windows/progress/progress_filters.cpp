/*
 * Turns the Progress window's two list choices into an AnswerFilter; answerFilterOf reads the list
 * indexes in the order the lists give their entries here.
 */
#include "gui/windows/progress/progress_filters.h"

#include <QCoreApplication>

namespace fretlark {

QStringList studyFilterChoices() {
  return {QCoreApplication::translate("ProgressFilters", "All studies"),
          QCoreApplication::translate("ProgressFilters", "Staff notes"),
          QCoreApplication::translate("ProgressFilters", "Guess Notes"),
          QCoreApplication::translate("ProgressFilters", "Uncover Notes"),
          QCoreApplication::translate("ProgressFilters", "Name the Position"),
          QCoreApplication::translate("ProgressFilters", "Find by Ear")};
}

QStringList periodFilterChoices() {
  return {QCoreApplication::translate("ProgressFilters", "All time"),
          QCoreApplication::translate("ProgressFilters", "Today"),
          QCoreApplication::translate("ProgressFilters", "Last 7 days"),
          QCoreApplication::translate("ProgressFilters", "Last 30 days")};
}

AnswerFilter answerFilterOf(int studyChoice, int periodChoice, const QDate& today,
                            int lastAnswers) {
  AnswerFilter f;
  f.lastN = lastAnswers;
  // Choice 0 (all studies) leaves the study unset; choice k reads study number k-1, so "Staff
  // notes" at 1 gives study 0.
  if (studyChoice >= 1) f.study = studyFromNumber(studyChoice - 1);
  switch (periodChoice) {
    case 1:
      f.sinceMs = today.startOfDay().toMSecsSinceEpoch();
      break;
    case 2:
      // Today counts as one of the days: from a Wednesday, six days back starts the previous
      // Thursday, which makes seven days in all.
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
