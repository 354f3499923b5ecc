#!/usr/bin/env bash
# Builds the release preset and prints the benchmark report: the program's
# start-up, memory, pause, idle, fretboard, audio latency and shut-down
# figures, each a median of several runs, beside the floor (a bare Qt main
# window with one painted child) and the targets, then answer after answer
# timed from the click to the note's first audible sample (about 20 minutes
# in all).
#   scripts/bench.sh [RUNS]          (default 5)
# The program runs on a virtual X server (Xvfb) when there is no display, and
# the built-in synthesizer plays into a JACK server with its dummy backend
# when the machine has no sound server of its own; both are started here and
# stopped again by their process ids.
set -euo pipefail
runs=${1:-5}
cd "$(dirname "$0")/.."
scripts/deps.sh --test

[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release --target fretlark_bench floor_bench

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [[ -n "${scratch:-}" ]] && rm -rf "$scratch"
}
trap cleanup EXIT
scratch=$(mktemp -d)

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$scratch/display")"
  else
    export QT_QPA_PLATFORM=offscreen
  fi
fi

# No PulseAudio or PipeWire server here: a JACK server of our own, on its dummy backend.
if ! { command -v pactl >/dev/null && pactl info >/dev/null 2>&1; }; then
  export JACK_DEFAULT_SERVER="fretlark-bench-$$"
  export JACK_NO_START_SERVER=1
  jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$scratch/jackd.log" 2>&1 &
  pids+=($!)
  # The report counts the server's processor time beside the program's.
  export FRETLARK_BENCH_SERVER_PID=$!
  for _ in $(seq 50); do
    [[ -e "/dev/shm/jack_sem.0_${JACK_DEFAULT_SERVER}_system" ]] && break
    sleep 0.1
  done
  sleep 0.3
fi

build/release/bench/fretlark_bench --runs "$runs" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
