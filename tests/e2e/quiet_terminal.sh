#!/usr/bin/env bash
# A start and an end with nothing wrong print nothing, and touch no JACK
# library state while no JACK server runs: the program runs as a user of its
# own (one who has never had a server, so libjack's metadata folder in
# /dev/shm does not exist for them), starts, opens the Play to Answer and
# sound device lists that look for JACK ports, and ends on a terminate signal.
# Usage: quiet_terminal.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools setpriv

[ "$(id -u)" -eq 0 ] || { echo "skipped: running as another user needs root"; exit 0; }
# A user number nobody has used on this machine: no JACK folder of theirs.
user=""
for candidate in $(seq $((40000 + $$ % 20000)) $((40000 + $$ % 20000 + 50))); do
  if ! getent passwd "$candidate" >/dev/null && [ ! -e "/dev/shm/jack_db-$candidate" ]; then
    user=$candidate
    break
  fi
done
[ -n "$user" ] || fail "no unused user number"
jack_folder=/dev/shm/jack_db-$user
more_on_failure() { rm -rf "$jack_folder"; }

make_program_dir "$program" Snd=0 # sound on: the synthesizer looks for a sound server
mkdir -p "$work/home" "$work/runtime"
chmod -R a+rwX "$work"
# The user's own runtime folder, as a login gives one (0700, theirs).
chown "$user:$user" "$work/runtime"
chmod 0700 "$work/runtime"
chmod a+rx "$work/.." 2>/dev/null || true
start_xvfb

(cd "$work" && exec env -u JACK_DEFAULT_SERVER HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  JACK_NO_START_SERVER=1 QT_QPA_PLATFORM=xcb \
  setpriv --reuid "$user" --regid "$user" --clear-groups ./fretlark >"$work/out" 2>"$work/err") &
app=$!
main=""
for _ in $(seq 100); do
  main=$(xdotool search --name '^Fretlark$' 2>/dev/null | head -1) || true
  [ -n "$main" ] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended at start: $(cat "$work/err")"
  sleep 0.1
done
[ -n "$main" ] || fail "the main window did not appear"
sleep 1
# Options > Play to Answer and Sound > Select Device: both list the ports.
xdotool mousemove --window "$main" 200 200 click 1
sleep 0.5
xdotool key alt+o
sleep 0.3
xdotool key a
sleep 1.5
xdotool key alt+s
sleep 0.3
xdotool key d
sleep 1.5
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status on a terminate signal"

if [ -s "$work/err" ] || [ -s "$work/out" ]; then
  fail "the terminal was not quiet: $(cat "$work/out" "$work/err")"
fi
[ ! -e "$jack_folder" ] || {
  rm -rf "$jack_folder"
  fail "libjack was asked with no server running (it made $jack_folder)"
}
check "start, device lists and end as a fresh user: nothing printed, libjack untouched"
echo "quiet terminal: OK"
