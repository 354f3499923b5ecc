#!/usr/bin/env bash
# Builds Fretlark with its tests and runs them.
#   scripts/test.sh           everything (what CI runs): the layer check, the
#                             normal build and every test, the same suite under
#                             AddressSanitizer + UndefinedBehaviorSanitizer
#                             (leaks included), then short fuzzer runs
#   scripts/test.sh --quick   the layer check and the debug build's tests that
#                             need no JACK server, no end-to-end script and no
#                             storm: the loop to run while working
set -euo pipefail
cd "$(dirname "$0")/.."
quick=""
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/deps.sh --test
export JACK_NO_START_SERVER=1

# The build folder is shared with scripts/run.sh: turn the tests on in it.
# Otherwise bring its build files up to date (CMake runs again when a
# CMakeLists changed), so that the layer check reads today's layer table, a
# library added since the last build included.
configure() {  # preset folder
  if [[ ! -f $2/build.ninja ]] || ! grep -q '^BUILD_TESTING:BOOL=ON' "$2/CMakeCache.txt"; then
    cmake --preset "$1" >/dev/null
  else
    cmake --build "$2" --target build.ninja >/dev/null
  fi
}

start=$(date +%s)
configure test build
echo "== layers (no include against the direction of the libraries)"
scripts/check_layers.sh build

echo "== debug build"
cmake --build --preset test
if [[ -n $quick ]]; then
  ctest --preset quick
  echo "== quick tests green in $(( $(date +%s) - start )) s"
  exit 0
fi
ctest --preset test

echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
configure asan build/asan
cmake --build --preset asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset asan

echo "== fuzzers (bounded)"
scripts/fuzz.sh 30
echo "== all green in $(( $(date +%s) - start )) s"
