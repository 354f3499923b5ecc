#include "gui/app/terminate_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace fretlark {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while nothing listens.
std::atomic<int> wakeFd{-1};

void onSignal(int) {
  const int saved = errno;
  const int fd = wakeFd.load();
  const char byte = 1;
  if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
    // A full pipe already holds a wake-up: nothing is lost.
  }
  errno = saved;
}

}  // namespace

struct TerminateSignals::Impl {
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction previous[std::size(kSignals)] = {};
  bool installed[std::size(kSignals)] = {};
};

TerminateSignals::TerminateSignals(std::function<void()> end) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  // Without a pipe the signals keep their default action: the program ends
  // at once, as it would anyway.
  if (::pipe2(d.fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  d.notifier = std::make_unique<QSocketNotifier>(d.fds[0], QSocketNotifier::Read);
  QObject::connect(d.notifier.get(), &QSocketNotifier::activated, d.notifier.get(),
                   [fd = d.fds[0], end = std::move(end)] {
                     char bytes[16];
                     while (::read(fd, bytes, sizeof bytes) > 0) {
                     }
                     end();
                   });
  wakeFd.store(d.fds[1]);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (::sigaction(kSignals[i], nullptr, &d.previous[i]) != 0) continue;
    if (d.previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    d.installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

TerminateSignals::~TerminateSignals() {
  Impl& d = *impl_;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (d.installed[i]) ::sigaction(kSignals[i], &d.previous[i], nullptr);
  wakeFd.store(-1);
  d.notifier.reset();
  for (const int fd : d.fds)
    if (fd >= 0) ::close(fd);
}

}  // namespace fretlark
