#!/usr/bin/env bash
# Builds Fretlark and runs every test: the normal build, then the same suite
# under AddressSanitizer + UndefinedBehaviorSanitizer (leaks included), then
# short bounded runs of the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
export JACK_NO_START_SERVER=1

start=$(date +%s)
echo "== layers (no include against the direction of the libraries)"
scripts/check_layers.sh

echo "== normal build"
[[ -f build/build.ninja ]] || cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug

echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
[[ -f build/asan/build.ninja ]] || cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset asan

if [[ -x scripts/fuzz.sh ]]; then
  echo "== fuzzers (bounded)"
  scripts/fuzz.sh 30
fi
echo "== all green in $(( $(date +%s) - start )) s"
