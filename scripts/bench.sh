#!/usr/bin/env bash
# Builds the release preset and prints the benchmark report: the program's
# start-up, memory, pause, idle, fretboard, audio latency and shut-down
# figures, each a median of several runs, beside the floor (a bare Qt main
# window with one painted child) and the targets, then answer after answer
# timed from the click to the note's first audible sample, then the progress
# file's and the memory model's figures, and the pitch benchmark (two hours
# or so on a 2-core machine).
#   scripts/bench.sh [RUNS]          (default 5)
#   scripts/bench.sh --quick [RUNS]  start-up, peak memory and the pause's CPU
#                                    time only (a minute or two), to compare builds
#   FRETLARK_BENCH_AUDIO=pulse scripts/bench.sh [RUNS]   (through PulseAudio)
#   FRETLARK_BENCH_AUDIO=alsa scripts/bench.sh [RUNS]    (through ALSA)
# The program runs on a virtual X server (Xvfb) when there is no display, and
# the built-in synthesizer plays into a JACK server with its dummy backend
# when the machine has no sound server of its own; both are started here and
# stopped again by their process ids.
set -euo pipefail
quick=()
if [[ "${1:-}" == "--quick" ]]; then
  quick=(--quick)
  shift
fi
runs=${1:-5}
cd "$(dirname "$0")/.."
scripts/deps.sh --test

# The release folder is shared with scripts/package.sh: turn the benchmarks on in it.
if [[ ! -f build/release/build.ninja ]] ||
   ! grep -q '^FRETLARK_BENCHMARKS:BOOL=ON' build/release/CMakeCache.txt; then
  cmake --preset release -DFRETLARK_BENCHMARKS=ON >/dev/null
fi
if [[ ${#quick[@]} -eq 0 ]]; then
  cmake --build --preset release --target fretlark_bench floor_bench progress_bench memory_bench \
    pitch_bench
else
  cmake --build --preset release --target fretlark_bench floor_bench
fi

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
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$scratch/display")"
  else
    export QT_QPA_PLATFORM=offscreen
  fi
fi

# Without a sound server of the machine's own, or when FRETLARK_BENCH_AUDIO
# names another sound system, a JACK server of our own on its dummy backend
# stands in for the sound card, and the answers are timed at its ports.
audio=${FRETLARK_BENCH_AUDIO:-}
case "$audio" in "" | pulse | alsa) ;; *) echo "FRETLARK_BENCH_AUDIO is pulse or alsa" >&2; exit 2 ;; esac
if [[ -n "$audio" ]] || ! { command -v pactl >/dev/null && pactl info >/dev/null 2>&1; }; then
  export JACK_DEFAULT_SERVER="fretlark-bench-$$"
  export JACK_NO_START_SERVER=1
  # FRETLARK_BENCH_JACK_PERIOD=128 measures a server with shorter periods;
  # FRETLARK_BENCH_JACK_SYNC=1 one in synchronous mode, which plays a period's
  # output one period sooner.
  sync=()
  [[ "${FRETLARK_BENCH_JACK_SYNC:-0}" == 1 ]] && sync=(-S)
  jackd -n "$JACK_DEFAULT_SERVER" "${sync[@]}" -d dummy -r 48000 \
    -p "${FRETLARK_BENCH_JACK_PERIOD:-256}" >"$scratch/jackd.log" 2>&1 &
  pids+=($!)
  # The report counts the server's processor time beside the program's.
  export FRETLARK_BENCH_SERVER_PID=$!
  for _ in $(seq 50); do
    [[ -e "/dev/shm/jack_sem.0_${JACK_DEFAULT_SERVER}_system" ]] && break
    sleep 0.1
  done
  # Without its server the sound-on figures would time a program that waits
  # for one: no report rather than a wrong one.
  if ! kill -0 "$FRETLARK_BENCH_SERVER_PID" 2>/dev/null \
    || [[ ! -e "/dev/shm/jack_sem.0_${JACK_DEFAULT_SERVER}_system" ]]; then
    echo "The JACK server did not start:" >&2
    cat "$scratch/jackd.log" >&2
    exit 1
  fi
  sleep 0.3
fi

# FRETLARK_BENCH_AUDIO=pulse: the built-in synthesizer plays through a
# PulseAudio server of our own whose only sink is that JACK server (install
# pulseaudio, pulseaudio-utils and pulseaudio-module-jack first). The answers
# are heard at the sink's JACK ports, so PulseAudio's buffering is timed; the
# idle figures count the PulseAudio server, whose JACK sink never suspends.
if [[ "$audio" == pulse ]]; then
  command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed" >&2; exit 1; }
  export XDG_RUNTIME_DIR="$scratch/run" PULSE_RUNTIME_PATH="$scratch/run/pulse"
  mkdir -p "$PULSE_RUNTIME_PATH" && chmod 700 "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH"
  HOME="$scratch" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    -L "module-jack-sink sink_name=bench connect=yes server_name=$JACK_DEFAULT_SERVER" \
    -L module-native-protocol-unix >"$scratch/pulse.log" 2>&1 &
  pids+=($!)
  export FRETLARK_BENCH_SERVER_PID=$!
  for _ in $(seq 50); do [[ -S "$PULSE_RUNTIME_PATH/native" ]] && break; sleep 0.1; done
  [[ -S "$PULSE_RUNTIME_PATH/native" ]] || { cat "$scratch/pulse.log" >&2; exit 1; }
  export FRETLARK_BENCH_EAR_PORTS="^PulseAudio JACK Sink:"
fi

# FRETLARK_BENCH_AUDIO=alsa: the built-in synthesizer's ALSA output, whose
# default device is ALSA's JACK plug-in on that server (install
# libasound2-plugins first); its buffering is timed with the rest.
if [[ "$audio" == alsa ]]; then
  [[ -e /usr/lib/$(gcc -print-multiarch)/alsa-lib/libasound_module_pcm_jack.so ]] \
    || { echo "ALSA's JACK plug-in (libasound2-plugins) is not installed" >&2; exit 1; }
  export HOME="$scratch/home" && mkdir -p "$HOME"
  cat >"$HOME/.asoundrc" <<'ALSA'
pcm.!default {
  type plug
  slave.pcm { type jack; playback_ports { 0 system:playback_1 1 system:playback_2 } }
}
ALSA
  # The plug-in names its JACK client after the program: NAME.P.PID.N.
  export FRETLARK_BENCH_EAR_PORTS='\.P\.[0-9]+\.[0-9]+:out_'
fi

build/release/bench/fretlark_bench --runs "$runs" "${quick[@]}" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)

[[ ${#quick[@]} -eq 0 ]] || exit 0

if [[ "$audio" == pulse ]]; then
  # The built-in synthesizer's stream as the server sees it, its output open.
  dir="$scratch/program" && mkdir -p "$dir"
  printf '[TonewellSetup]\nSnd=0\nDevice=0\nSound=24\n' >"$dir/Setup.ini"
  build/release/bench/fretlark_bench idle "$dir" >/dev/null 2>&1 &
  program=$!
  sleep 4
  echo
  echo "PulseAudio, the built-in synthesizer's stream with its output open:"
  pactl list sink-inputs | grep -E 'Latency|Sample Specif' || echo "  no stream"
  pactl list sinks | grep -E '^\s+Latency' || true
  wait "$program" || true
fi

echo
echo "The progress file, 100,000 answers:"
build/release/bench/progress_bench 100000 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
echo
echo "The progress file, 5,000,000 answers (a long history):"
build/release/bench/progress_bench 5000000 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)

echo
build/release/bench/memory_bench --fit

echo
echo "Hearing played notes (docs/pitch-detection.md):"
build/release/bench/pitch_bench
