#!/usr/bin/env bash
# A terminate signal while a note sounds: for SIGTERM, SIGINT and SIGHUP in
# turn, the program plays on a JACK port (a `jackd -d dummy` server and a
# client that prints the MIDI it receives), a right answer starts a note, and
# the signal comes while the note sounds. The program must end as closing its
# main window does: the note's 90 nn 00 reaches the client before the note's
# 1.8 s are over, and the exit status is 0.
# Usage: terminate_signals.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools jackd jack_lsp jack_midi_dump stdbuf env
more_on_failure() {
  [ -s "$work/midi" ] && sed 's/^/  received: /' "$work/midi" | tail -40
}

# No ALSA sequencer: the Devices list is the built-in synthesizer, then the
# JACK server's ports, so the listener's port is Device=1.
: >"$work/empty-alsa.conf"
export ALSA_CONFIG_PATH="$work/empty-alsa.conf"
make_program_dir "$program" Snd=0 Device=1 Sound=24
# Started from a script, a background program would ignore SIGINT; started
# from a terminal it would not. The program gets the terminal's dispositions.
mv "$work/fretlark" "$work/fretlark-program"
printf '#!/bin/sh\nexec env --default-signal=INT,HUP,TERM "$(dirname "$0")/fretlark-program" "$@"\n' \
  >"$work/fretlark"
chmod +x "$work/fretlark"

# --- A JACK server of our own, and a client that prints the MIDI it receives.
start_jack_listener

start_xvfb

received_lines() { wc -l <"$work/midi"; }
# Messages received after line $1 of the listener's output, as "frame status data1 data2".
received_since() {
  tail -n +$(($1 + 1)) "$work/midi" | awk '$1 ~ /^[0-9]+:$/ {sub(":", "", $1); print $1, $2, $3, $4}'
}

for signal in TERM INT HUP; do
  start_program
  find_staff_window
  click_staff_window
  read_note
  before=$(received_lines)
  click_answer "$letter"
  # The new note's note-on, then the signal at once.
  on=""
  for _ in $(seq 100); do
    on=$(received_since "$before" | awk '$2 == "90" && $4 == "1b" {print $1, $3; exit}')
    [ -n "$on" ] && break
    sleep 0.05
  done
  [ -n "$on" ] || fail "no note-on reached $listener:input after a right answer ($letter)"
  read -r on_frame hex <<<"$on"
  kill -s "$signal" "$app"
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the program still runs 5 s after SIG$signal"
  status=0
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || fail "SIG$signal during a note ended the program with status $status"
  sleep 0.3
  off_frame=$(received_since "$before" |
    awk -v n="$hex" -v on="$on_frame" '$1 >= on && $2 == "90" && $3 == n && $4 == "00" {print $1; exit}')
  [ -n "$off_frame" ] || fail "SIG$signal during note 90 $hex 1b: no 90 $hex 00 reached $listener:input"
  seconds=$(awk -v a="$on_frame" -v b="$off_frame" 'BEGIN {printf "%.2f", (b - a) / 48000}')
  awk -v s="$seconds" 'BEGIN {exit !(s < 1.6)}' ||
    fail "SIG$signal: 90 $hex 00 came $seconds s after the note-on, with the note's own end, not the program's"
  check "SIG$signal during note 90 $hex 1b: 90 $hex 00 after $seconds s, exit status 0"
done

echo "terminate signals: OK"
