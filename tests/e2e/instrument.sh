#!/usr/bin/env bash
# The guitarist's own instrument, chosen by keyboard alone: Options >
# Instrument... with Alt+O, I; Drop D (Down, Enter) redraws the board with
# six strings whose lowest a screen reader names "low D"; a 7-string (eight
# times Down, Enter) redraws it with seven strings and twelve frets, counted
# on the screen. A Guess Notes turn is answered by real clicks on the new low
# B string (a miss at another letter, then the staff note's letter), and
# after a restart the program comes back with the 7-string.
# Usage: instrument.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1
start_xvfb
start_accessibility

more_on_failure() {
  echo "Setup.ini:"
  tr -d '\0' <"$work/Setup.ini" | sed 's/^/  /'
  [ -s "$work/events" ] && { echo "events heard:"; sed 's/^/  /' "$work/events"; }
}
events() { grep -c -- "$1" "$work/events" || true; } # how many lines hold the text
wait_for_events() {                                    # text count
  for _ in $(seq 30); do [ "$(events "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  fail "heard $(events "$1") events with \"$1\", not $2"
}

# The board, the only area of its light wood colour: its bounding box in
# the last screenshot. Sets bw x bh at bx, by; false when there is none.
locate_board() {
  local box
  box=$(convert "$work/shot.png" -fill black +opaque 'srgb(255,224,192)' -fill white \
    -opaque 'srgb(255,224,192)' -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=${BASH_REMATCH[3]} by=${BASH_REMATCH[4]}
  [ "$bw" -gt 300 ] && [ "$bh" -gt 60 ]
}
# The dark lines running the board's whole width (rows) or height (columns):
# the strings, and the nut with the fret wires. The middle of each, however
# thick it is drawn, one a line.
board_lines() { # rows | columns
  grey "$bx" "$by" "$bw" "$bh" | awk -v w="$bw" -v h="$bh" -v along="$1" '
    $1 < 128 {x = (NR - 1) % w; y = int((NR - 1) / w); r[y]++; c[x]++}
    END {
      n = along == "rows" ? h : w; full = 0.9 * (along == "rows" ? w : h); start = -1
      for (i = 0; i <= n; i++) {
        d = i < n ? (along == "rows" ? r[i] : c[i]) : 0
        if (d >= full && start < 0) start = i
        if (d < full && start >= 0) {print int((start + i - 1) / 2); start = -1}
      }
    }'
}
# Shows the board by Guess Notes (or finds it shown) and counts its lines.
# Sets strings (rows of each string), wires (columns of the nut and each
# fret wire) and their counts.
read_board() {
  for _ in $(seq 30); do
    screenshot
    locate_board && break
    sleep 0.3
  done
  sleep 0.5 # its lines and markers drawn too
  screenshot
  locate_board || fail "no board on screen"
  mapfile -t strings < <(board_lines rows)
  mapfile -t wires < <(board_lines columns)
}
expect_board() { # strings frets what
  read_board
  [ "${#strings[@]}" -eq "$1" ] || fail "$3: ${#strings[@]} strings on the board, not $1 (rows ${strings[*]})"
  # The nut and a wire at the end of every fret.
  [ "${#wires[@]}" -eq $(($2 + 1)) ] ||
    fail "$3: $((${#wires[@]} - 1)) frets on the board, not $2 (columns ${wires[*]})"
  check "$3: the board shows $1 strings and $2 frets (${bw}x$bh pixels)"
}

# The staff window, centred over the board's window like the board in the
# grown main window: found by its frame's left line going down from the main
# window's top, then its first staff line (as find_staff_window). Sets sx, sy.
find_staff_above_board() {
  local x0=$((bx - 3 + ((bw + 9) * 15 - 4680) / 30)) x top="" first
  wy=$(xdotool getwindowgeometry "$main" | awk '/Position/ {split($2, p, ","); print p[2]}')
  sx=""
  for x in $(seq $((x0 - 3)) $((x0 + 3))); do
    top=$(dark_rows "$x" $((wy + 20)) "$by" |
      awk 'NR == 1 || $1 != prev + 1 {start = $1} {prev = $1} $1 - start >= 160 {print start; exit}')
    [ -n "$top" ] && sx=$((x - 1)) && break
  done
  [ -n "$sx" ] || fail "no staff window frame above the board near x=$x0"
  first=$(dark_rows $((sx + 100)) $((top + 70)) $((top + 180)) | head -1)
  [ -n "$first" ] || fail "no staff line in the staff window"
  sy=$((first + 1 - 92))
}

# Options > Instrument... by its access keys, then keys in the window.
choose_instrument() { # keys in the window; the tuning list has the focus
  xdotool key alt+o
  for _ in $(seq 30); do reader menus 2>/dev/null | grep -q 'Instrument…' && break; sleep 0.1; done
  xdotool key i
  for _ in $(seq 30); do reader has "Frets" && break; sleep 0.2; done
  reader has "Frets" || fail "Alt+O, I did not open the Instrument window"
  xdotool key "$@"
  sleep 1
  reader has "Frets" && fail "the Instrument window is still open after ${*: -1}"
  return 0
}
setting() { tr -d '\0\r' <"$work/Setup.ini" | awk -F= -v k="$1" 'tolower($1) == tolower(k) {print $2}'; }

# --- The first run: Drop D, then a 7-string.
start_program
start_reader_listener "$work/events"
for _ in $(seq 50); do grep -q listening "$work/events" && break; sleep 0.1; done
grep -q listening "$work/events" || fail "the screen reader did not start: $(cat "$work/listener.log")"
sleep 1 # the program learns of the new listener
find_staff_window
click_staff_window

choose_instrument Down Return
[ "$(setting Tuning)" = 1 ] || fail "Setup.ini keeps Tuning=$(setting Tuning), not Drop D's 1"
menu_keys Down Right Return # "Studys" > "Guess Notes"
expect_board 6 12 "Drop D"
# The board's names follow the tuning: its lowest string is D.
reader focus Fretboard
wait_for_events 'focus:|push button|E string, open|' 1
for _ in 1 2 3 4 5; do xdotool key Down; sleep 0.1; done
wait_for_events 'focus:|push button|low D string, open|' 1
check "Drop D: the screen reader names the lowest string \"low D string\""

click_staff_window
choose_instrument Down Down Down Down Down Down Down Down Return
[ "$(setting Tuning)" = 9 ] || fail "Setup.ini keeps Tuning=$(setting Tuning), not the 7-string's 9"
expect_board 7 12 "7-string"
low_b=${strings[6]}

# Guess Notes on the low B string (B1, frets 0 to 12): a miss at another
# letter, then the staff note's own letter, by real clicks.
low_b_letters=(B C C# D D# E F F# G G# A A# B)
column_x() { # fret: the middle of its column; the open string's left of the nut
  if [ "$1" -eq 0 ]; then echo $((bx + wires[0] / 2)); else echo $((bx + (wires[$1 - 1] + wires[$1]) / 2)); fi
}
find_staff_above_board
read_shown_note
asked=$letter asked_entry=$entry
wrong=""
for fret in $(seq 0 12); do [ "${low_b_letters[$fret]}" = "$asked" ] && right=$fret && break; done
for fret in 1 3 6; do [ "${low_b_letters[$fret]}" != "$asked" ] && wrong=$fret && break; done
[ "$(try_again_pixels)" -eq 0 ] || fail "\"Please Try Again\" shows before any click"
click_at "$(column_x "$wrong")" $((by + low_b))
screenshot
[ "$(try_again_pixels)" -gt 20 ] || fail "a click at fret $wrong of the low B string (${low_b_letters[$wrong]}) was not a miss for $asked"
click_at "$(column_x "$right")" $((by + low_b))
sleep 2.2 # the new note's pause
screenshot
[ "$(try_again_pixels)" -eq 0 ] || fail "the click at fret $right of the low B string did not answer $asked"
read_note
[ "$entry" -ne "$asked_entry" ] || fail "no new note after the click at fret $right of the low B string"
check "Guess Notes: $asked missed at fret $wrong and found at fret $right of the low B string"

# --- The second run: the 7-string is kept.
kill -TERM "$app"
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$app" || fail "the program ended with status $?"
app=""
start_program
find_staff_window
click_staff_window
menu_keys Down Right Return # "Studys" > "Guess Notes"
expect_board 7 12 "after a restart"
# The two answers in the progress file, as the 7-string's (its number 9).
progress=$(/usr/bin/python3 -c 'import sqlite3, sys
for row in sqlite3.connect(sys.argv[1]).execute("SELECT instrument, correct FROM answers ORDER BY id"):
    print(*row)' "$work/progress.sqlite") || fail "the progress file cannot be read"
[ "$progress" = $'9 0\n9 1' ] || fail "the progress file holds the answers as: $(tr '\n' ',' <<<"$progress")"
check "both answers are kept as the 7-string's"

echo "instrument: OK"
