// Another running copy of the program as far as the progress file sees it:
// its own answer store on the same file, which records answers and ends.
//   progress_copy FILE FIRST COUNT
// Answer n has response time 500 + n, so that the test can tell each one.
// Exits 0 once every answer was written and the file closed.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "core/progress/answer_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: progress_copy FILE FIRST COUNT\n");
    return 2;
  }
  const int first = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  bool written = false;
  {
    fretlark::AnswerStore store(QString::fromLocal8Bit(argv[1]));
    for (int n = first; n < first + count; ++n) {
      fretlark::AnswerRecord a;
      a.atMs = QDateTime::currentMSecsSinceEpoch();
      a.study = fretlark::StudyKind::Staff;
      a.staffEntry = 1 + n % 21;
      a.answer = QStringLiteral("C");
      a.correct = true;
      a.responseMs = 500 + n;
      store.record(a);
    }
    written = store.flush();
  }
  return written ? 0 : 1;
}
