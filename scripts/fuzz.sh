#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for
# SECONDS (default 60) on its corpus under build/fuzz/corpus, seeded from the
# kept inputs in tests/data/fuzz-regressions; every kept input is replayed
# first. Exits non-zero on any finding; a finding is written to
# build/fuzz/findings/<target>/ and should be kept as a new file under
# tests/data/fuzz-regressions/<target>/ once it is understood and fixed.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
root=$PWD

[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target settings_fuzzer genmidi_fuzzer

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# The targets write their file thousands of times a second: into memory when
# the machine has a memory file system.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

status=0
for target in settings genmidi; do
  fuzzer=build/fuzz/fuzz/${target}_fuzzer
  kept=tests/data/fuzz-regressions/$target
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  options=(-artifact_prefix="$findings/" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1)
  case $target in
    settings) options+=(-dict=fuzz/settings.dict -max_len=4096) ;;
    # Long inputs from the start: past 128 lines and the 4 KiB read chunk.
    genmidi) options+=(-dict=fuzz/genmidi.dict -max_len=12000 -len_control=0) ;;
  esac

  echo "== $target: replaying $(find "$kept" -type f | wc -l) kept inputs"
  if ! "$fuzzer" "${options[@]}" $(find "$kept" -type f | sort) >"$findings/replay.log" 2>&1; then
    tail -n 30 "$findings/replay.log"
    echo "!! $target: a kept input fails again (log: $findings/replay.log)"
    status=1
    continue
  fi

  echo "== $target: fuzzing for $seconds s"
  if ! "$fuzzer" "${options[@]}" -max_total_time="$seconds" "$corpus" "$kept" \
      >"$findings/fuzz.log" 2>&1; then
    tail -n 40 "$findings/fuzz.log"
    echo "!! $target: finding in $findings (log: $findings/fuzz.log)"
    status=1
    continue
  fi
  grep -E '^(stat::number_of_executed_units|Done)' "$findings/fuzz.log" || true
done
exit $status
