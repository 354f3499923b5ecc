#!/usr/bin/env bash
# Builds Fretlark (incrementally) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
[[ -f build/build.ninja ]] || cmake --preset debug >/dev/null
cmake --build --preset debug --target fretlark
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: starting Fretlark on a virtual X server (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bin/fretlark
fi
exec build/bin/fretlark
