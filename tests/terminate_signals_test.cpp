#include "gui/app/terminate_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "support/qt_app.h"

namespace fretlark {
namespace {

// How many times `end` ran while the event loop turned, until it ran once or
// `waitMs` passed.
int endsAfterRaising(int signal, int waitMs = 2000) {
  int ends = 0;
  TerminateSignals handler([&ends] { ++ends; });
  ::raise(signal);
  const QDeadlineTimer deadline(waitMs);
  while (ends == 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return ends;
}

void (*handlerOf(int signal))(int) {
  struct sigaction action = {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(TerminateSignals, EachEndsTheProgramThroughTheEventLoopOnceAndTheOldActionComesBack) {
  testing::qtApp();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    ASSERT_EQ(handlerOf(signal), SIG_DFL);
    EXPECT_EQ(endsAfterRaising(signal), 1);
    EXPECT_EQ(handlerOf(signal), SIG_DFL);
  }
}

TEST(TerminateSignals, ASignalIgnoredAtStartStaysIgnored) {
  testing::qtApp();
  // As under nohup: hanging up must not end the program.
  ASSERT_NE(::signal(SIGHUP, SIG_IGN), SIG_ERR);
  EXPECT_EQ(endsAfterRaising(SIGHUP, 300), 0);
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(endsAfterRaising(SIGTERM), 1);
  ::signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace fretlark
