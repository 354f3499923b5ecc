#!/usr/bin/env bash
# MIDI bytes over a real JACK server: a JACK client listens on a `jackd -d
# dummy` server; its port is chosen in the Devices list ("Sound" > "Select
# Device"), and a right answer on the staff sends all notes off, then 90 nn 1B
# and 1.8 s later 90 nn 00 for the new note, while a wrong answer sends
# nothing. Started again, the program opens the stored port by itself, sends
# no note before an answer, and the next right answer reaches the client too.
# Usage: jack_midi.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools jackd jack_lsp jack_midi_dump stdbuf
more_on_failure() {
  [ -s "$work/midi" ] && sed 's/^/  received: /' "$work/midi" | tail -40
}

# A program directory of its own, sound on, the first-run device.
make_program_dir "$program" Snd=0
stored() { tr -d '\r' <"$work/Setup.ini" | sed -n "s/^$1=//Ip"; }

# --- A JACK server of our own, and a client that prints the MIDI it receives.
start_jack_listener
check "JACK server $JACK_DEFAULT_SERVER (dummy, 48 kHz) with MIDI input $listener:input"

start_xvfb

# The program, its staff window found; a click on a blank part of the staff
# window makes the main window active.
start_session() {
  start_program
  find_staff_window
  click_staff_window
}

# End the program with Esc, as the user would.
end_program() {
  local status=0
  xdotool key Escape
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the program still runs 5 s after Esc"
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status after Esc"
}

try_again_shown() { [ "$(try_again_pixels)" -gt 20 ]; }
# Messages received after line $1 of the listener's output, as "frame status data1 data2".
received_since() {
  tail -n +$(($1 + 1)) "$work/midi" | awk '$1 ~ /^[0-9]+:$/ {sub(":", "", $1); print $1, $2, $3, $4}'
}
received_lines() { wc -l <"$work/midi"; }

# A right answer: all notes off, then the new note for 1.8 s.
right_answer() {
  local before old_top old_letter hex on off seconds
  read_note
  old_top=$staff_top old_letter=$letter
  before=$(received_lines)
  click_answer "$letter"
  for _ in $(seq 20); do
    screenshot
    read_note
    [ "$staff_top" != "$old_top" ] && break
    sleep 0.2
  done
  [ "$staff_top" != "$old_top" ] || fail "a right answer left the note at StaffTop $old_top"
  ! try_again_shown || fail "a right answer shows \"Please Try Again\""
  hex=$(printf '%02x' "$note")
  # The note-off comes 1.8 s after the note-on.
  for _ in $(seq 60); do
    received_since "$before" | awk -v n="$hex" '$2 == "90" && $3 == n && $4 == "00" {f = 1} END {exit !f}' && break
    sleep 0.1
  done
  sleep 0.3
  hex=$(printf '%02x' "$note")
  received_since "$before" >"$work/answer"
  on=$(awk -v n="$hex" '$2 == "90" && $3 == n && $4 == "1b" {print NR; exit}' "$work/answer")
  off=$(awk -v n="$hex" '$2 == "90" && $3 == n && $4 == "00" {print NR; exit}' "$work/answer")
  [ -n "$on" ] || fail "no 90 $hex 1b reached $listener:input for the new note at StaffTop $staff_top"
  [ -n "$off" ] && [ "$off" -gt "$on" ] || fail "no 90 $hex 00 reached $listener:input after the note-on"
  [ "$(awk '$2 ~ /^9/' "$work/answer" | wc -l)" -eq 2 ] ||
    fail "other note messages than 90 $hex 1b and 90 $hex 00: $(awk '$2 ~ /^9/ {printf "%s %s %s; ", $2, $3, $4}' "$work/answer")"
  # All notes off first: controllers 120 and 123 on channels 0 to 15.
  [ "$(head -n $((on - 1)) "$work/answer" | awk '{printf "%s %s %s,", $2, $3, $4}')" = \
    "$(for c in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do printf 'b%s 78 00,b%s 7b 00,' $c $c; done)" ] ||
    fail "the note-on did not follow all notes off on the 16 channels"
  seconds=$(awk -v on="$on" -v off="$off" 'NR == on {a = $1} NR == off {b = $1} END {printf "%.2f", (b - a) / 48000}' "$work/answer")
  awk -v s="$seconds" 'BEGIN {exit !(s >= 1.6 && s <= 2.3)}' ||
    fail "the note sounded $seconds s, not 1.8 s"
  check "right answer $old_letter: all notes off, then 90 $hex 1b and after $seconds s 90 $hex 00 (MIDI $note, StaffTop $staff_top)"
}

# --- 1. The listener's port chosen in the Devices list: the first entry is the
# built-in synthesizer, the system ports follow, the newest JACK port last.
start_session
menu_keys Right Right Return # "Fret Board", then "Sound" > "Select Device"
# The sound settings window comes up at (W - 3000) / 2, (H - 3165) / 3 in the
# client area, over the staff window: its title bar hides the white there.
settings_x=$((cx + (ww * 15 - 3000) / 30 + 10)) settings_y=$((cy + (wh * 15 - 3165) / 45 + 3))
for _ in $(seq 30); do
  sleep 0.3
  screenshot
  [ "$(grey "$settings_x" "$settings_y" 180 12 | awk '$1 < 250 {n++} END {print n + 0}')" -gt 1500 ] && break
done
[ "$(grey "$settings_x" "$settings_y" 180 12 | awk '$1 < 250 {n++} END {print n + 0}')" -gt 1500 ] ||
  fail "the sound settings window did not come up at its place"
xdotool key End # the last entry of the Devices list, which has the focus
for _ in $(seq 30); do
  [ -n "$(stored Device)" ] && break
  sleep 0.2
done
device=$(stored Device)
[ -n "$device" ] && [ "$device" -ge 1 ] || fail "choosing the last Devices entry stored Device=${device:-nothing}"
check "the listener's port chosen in the Devices list: Device=$device stored"
xdotool key Tab space # "OK"
buttons_shown() {
  local i
  for i in 0 1 2 3 4 5 6; do
    [ "$(caption_pixels "$i")" -gt 20 ] || return 1
  done
}
for _ in $(seq 20); do
  sleep 0.3
  screenshot
  buttons_shown && break
done
# The sound settings window has closed: the answer buttons show their captions.
buttons_shown || fail "the answer buttons are hidden after \"OK\" in the sound settings window"
right_answer

# A wrong answer shows "Please Try Again", keeps the note and sends nothing.
read_note
old_top=$staff_top
wrong=$(awk -v l="$letter" 'BEGIN {s = "CDEFGAB"; i = index(s, l) % 7; print substr(s, i + 1, 1)}')
before=$(received_lines)
click_answer "$wrong"
for _ in $(seq 20); do
  screenshot
  try_again_shown && break
  sleep 0.2
done
sleep 1
try_again_shown || fail "a wrong answer ($wrong for $letter) does not show \"Please Try Again\""
read_note
[ "$staff_top" = "$old_top" ] || fail "a wrong answer moved the note from StaffTop $old_top to $staff_top"
[ -z "$(received_since "$before")" ] || fail "a wrong answer sent MIDI: $(received_since "$before" | tr '\n' ';')"
check "wrong answer ($wrong for $letter): \"Please Try Again\", the note stays, nothing sent"
end_program

# --- 2. Started again, the program opens the stored port itself and sends
# no note until an answer.
before=$(received_lines)
start_session
[ "$(stored Device)" = "$device" ] || fail "Device changed to $(stored Device) at start-up"
[ -z "$(received_since "$before" | awk '$2 ~ /^9/')" ] ||
  fail "notes sent at start-up: $(received_since "$before" | awk '$2 ~ /^9/' | tr '\n' ';')"
check "started again with Device=$device: no note sent at start-up"
right_answer
end_program

echo "jack midi: OK"
