/*
 * Runs a measuring program as a child process with its standard output piped back, and gathers the
 * RESULT lines it prints. The child gets this process's environment with any FRETLARK_BENCH_T0
 * entry replaced by the current monotonicMs reading, so it can time itself from the spawn. The
 * pipe is then read until end of file or the deadline, and the child is reaped before its text is
 * parsed.
 */
#include "bench/spawn_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/bench_clock.h"

extern char** environ;

namespace bench {

Run spawnAndCollect(const std::vector<std::string>& args, int timeoutS) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "FRETLARK_BENCH_T0=", 18) != 0) env.emplace_back(*e);
  char t0[64];
  std::snprintf(t0, sizeof t0, "FRETLARK_BENCH_T0=%.6f", monotonicMs());
  env.emplace_back(t0);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] is taken as a path as it stands, because posix_spawn does not search PATH.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or read would never see end of file and the loop would
  // run until the deadline.
  close(out[1]);
  Run run;
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string text;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutS);
  fd_set set;
  for (;;) {
    FD_ZERO(&set);
    FD_SET(out[0], &set);
    timeval tick{0, 200000};
    // The 200 ms tick lets the deadline be checked even while the child prints nothing.
    if (select(out[0] + 1, &set, nullptr, nullptr, &tick) > 0) {
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // A killed child does not exit normally, so after waitpid it leaves ok false.
      kill(pid, SIGKILL);
      break;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  size_t pos = 0;
  // Each "RESULT key value" takes a key of up to 63 characters, and a later duplicate key
  // overwrites an earlier one. Text that fails to parse is skipped. pos then moves past the seven
  // characters of "RESULT ".
  while ((pos = text.find("RESULT ", pos)) != std::string::npos) {
    char key[64];
    double value = 0;
    if (std::sscanf(text.c_str() + pos, "RESULT %63s %lf", key, &value) == 2)
      run.values[key] = value;
    pos += 7;
  }
  return run;
}

}  // namespace bench
