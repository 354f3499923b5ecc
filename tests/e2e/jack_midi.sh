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
work=$(mktemp -d)
xvfb=""
app=""
jackd=""
receiver=""
stop() { # pid: ends a process of ours and collects it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$app"
  stop "$receiver"
  stop "$jackd"
  stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log" >&2
  [ -s "$work/midi" ] && sed 's/^/  received: /' "$work/midi" | tail -40 >&2
  exit 1
}
check() { echo "ok: $*"; }

for tool in Xvfb xdotool xdpyinfo import convert od jackd jack_lsp jack_midi_dump stdbuf; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# A program directory of its own, sound on, the first-run device.
cp "$program" "$work/fretlark"
cp "$(dirname "$program")/genmidi.txt" "$work/" 2>/dev/null || true
printf '[TonewellSetup]\nSnd=0\n' >"$work/Setup.ini"
stored() { tr -d '\r' <"$work/Setup.ini" | sed -n "s/^$1=//Ip"; }

# --- A JACK server of our own, and a client that prints the MIDI it receives.
export JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER="fretlark-e2e-$$-$RANDOM"
jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackd=$!
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
jack_lsp >/dev/null 2>&1 || fail "jackd did not start: $(cat "$work/jackd.log")"
listener="fretlark-listener"
stdbuf -oL jack_midi_dump -a "$listener" >"$work/midi" 2>"$work/receiver.log" &
receiver=$!
for _ in $(seq 50); do jack_lsp 2>/dev/null | grep -qx "$listener:input" && break; sleep 0.1; done
jack_lsp 2>/dev/null | grep -qx "$listener:input" || fail "the JACK MIDI client did not start"
check "JACK server $JACK_DEFAULT_SERVER (dummy, 48 kHz) with MIDI input $listener:input"

# A free display: the first number from 90 without a lock. Another test may
# take the same number at the same moment; the lock names the server that won.
display=90
while :; do
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X${display}-lock" || true)
  [ "$owner" = "$xvfb" ] && DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  stop "$xvfb"
  xvfb=""
  display=$((display + 1))
  [ "$display" -lt 200 ] || fail "no free X display"
done
export DISPLAY=":$display"
read -r sw sh < <(xdotool getdisplaygeometry)
echo "X display $DISPLAY, ${sw}x$sh"

# --- Pixels. A screenshot is kept as raw bytes: grey by rows, grey by
# columns, and RGB, so that each look-up is one small read.
shot() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -depth 8 -write "rgb:$work/shot.rgb" -colorspace Gray \
    -write "gray:$work/shot.gray" -transpose "gray:$work/shot.grayT"
}
bytes() { od -An -v -tu1 -w"$4" -j "$2" -N "$3" "$work/$1"; } # file offset count width
# Values of a box (x y width height), row by row: grey, or "r g b".
box() { # file stride bytes-per-pixel x y width height
  bytes "$1" $((($5 * $2 + $4) * $3)) $(((($7 - 1) * $2 + $6) * $3)) "$3" |
    awk -v stride="$2" -v w="$6" '(NR - 1) % stride < w'
}
grey() { box shot.gray "$sw" 1 "$@"; }
rgb() { box shot.rgb "$sw" 3 "$@"; }
column() { box shot.grayT "$sh" 1 "$2" "$1" "$3" 1; } # x y n: grey going down from x,y
dark_rows() { column "$1" "$2" $(($3 - $2 + 1)) | awk -v y="$2" '$1 < 128 {print y + NR - 1}'; }
click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}

start_program() {
  (cd "$work" && QT_QPA_PLATFORM=xcb exec ./fretlark >"$work/log" 2>&1) &
  app=$!
  # The main window: the largest top-level window named Fretlark.
  main=""
  for _ in $(seq 100); do
    for w in $(xdotool search --name '^Fretlark$' 2>/dev/null); do
      size=$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, s, "x"); print s[1] * s[2]}')
      [ "${size:-0}" -gt 100000 ] && main=$w
    done
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || fail "the main window did not appear"
  sleep 0.5
  read -r wx wy ww wh < <(xdotool getwindowgeometry "$main" |
    awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {split($2, s, "x"); print x, y, s[1], s[2]}')
  cx=$wx cy=$((wy + wh - 420))
  # The staff window, by its frame and its first staff line.
  local sx0=$((cx + (ww * 15 - 4850) / 30)) sy0=$((cy + (wh * 15 - 6720) / 30)) x first
  sx=""
  for _ in $(seq 30); do
    shot
    for x in $(seq $((sx0 - 2)) $((sx0 + 3))); do
      [ "$(dark_rows "$x" $((sy0 + 100)) $((sy0 + 260)) | wc -l)" -eq 161 ] && sx=$((x - 1)) && break
    done
    [ -n "$sx" ] && break
    sleep 0.3
  done
  [ -n "$sx" ] || fail "no staff window frame near x=$sx0"
  first=$(dark_rows $((sx + 100)) $((sy0 + 70)) $((sy0 + 180)) | head -1)
  [ -n "$first" ] || fail "no staff line in the staff window"
  sy=$((first + 1 - 92))
  # A click on a blank part of the staff window makes the main window active.
  click_at $((sx + 20)) $((sy + 200))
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

# The staff note: the head's rows are those where its centre column (2460
# twips) is dark and the column of the lines beside it (2025 twips) is white;
# the centre of those rows is 120 twips below the note's StaffTop.
tops=(640 780 900 1040 1140 1280 1380 1520 1620 1760 1860 1960 2100 2200 2340 2440 2580 2680 2820 2920 3060)
letters=(D C B A G F E D C B A G F E D C B A G F E)
midi=(74 72 71 69 67 65 64 62 60 59 57 55 53 52 50 48 47 45 43 41 40)
buttons=(C D E F G A B)
read_note() {
  local rows top bottom
  rows=$(paste <(column $((sx + 164)) $((sy + 30)) 190) <(column $((sx + 135)) $((sy + 30)) 190) |
    awk -v y=$((sy + 30)) '$1 < 128 && $2 >= 128 {print y + NR - 1}')
  [ -n "$rows" ] || fail "no note head on the staff"
  top=$(head -1 <<<"$rows")
  bottom=$(tail -1 <<<"$rows")
  [ $((bottom - top)) -ge 10 ] && [ $((bottom - top)) -le 17 ] ||
    fail "the note head spans rows $top..$bottom, not one head of 240 twips"
  entry=$(awk -v c="$(((top + bottom) / 2))" -v sy="$sy" -v tops="${tops[*]}" 'BEGIN {
    n = split(tops, t, " "); best = -1
    for (i = 1; i <= n; i++) {
      d = c - (sy + (t[i] + 120) / 15); if (d < 0) d = -d
      if (best < 0 || d < bestd) {best = i - 1; bestd = d}
    }
    print (bestd <= 2.5 ? best : -1)
  }')
  [ "$entry" -ge 0 ] || fail "note head centre at row $(((top + bottom) / 2)) is at no staff position"
  letter=${letters[$entry]}
  staff_top=${tops[$entry]}
  note=${midi[$entry]}
}
# Answer button of a letter: Left 495 + 540 x index, Top 3750, 510 x 495 twips.
click_answer() {
  local i
  for i in 0 1 2 3 4 5 6; do
    [ "${buttons[$i]}" = "$1" ] && click_at $((sx + (495 + 540 * i + 255) / 15)) $((sy + (3750 + 247) / 15))
  done
  return 0
}
try_again_shown() {
  [ "$(rgb $((sx + 97)) $((sy + 220)) 148 23 | awk '$1 > 178 && $2 < 77 && $3 < 77 {n++} END {print n + 0}')" -gt 20 ]
}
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
    shot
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
start_program
click_at $((wx + 40)) $((wy + 8)) # "Fret Board"
xdotool key Right Right Return    # "Sound" > "Select Device"
# The sound settings window comes up at (W - 3000) / 2, (H - 3165) / 3 in the
# client area, over the staff window: its title bar hides the white there.
settings_x=$((cx + (ww * 15 - 3000) / 30 + 10)) settings_y=$((cy + (wh * 15 - 3165) / 45 + 3))
for _ in $(seq 30); do
  sleep 0.3
  shot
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
    [ "$(grey $((sx + (495 + 540 * i) / 15 + 6)) $((sy + 256)) 22 21 | awk '$1 < 100 {n++} END {print n + 0}')" -gt 20 ] ||
      return 1
  done
}
for _ in $(seq 20); do
  sleep 0.3
  shot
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
  shot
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
start_program
[ "$(stored Device)" = "$device" ] || fail "Device changed to $(stored Device) at start-up"
[ -z "$(received_since "$before" | awk '$2 ~ /^9/')" ] ||
  fail "notes sent at start-up: $(received_since "$before" | awk '$2 ~ /^9/' | tr '\n' ';')"
check "started again with Device=$device: no note sent at start-up"
right_answer
end_program

echo "jack midi: OK"
