#!/usr/bin/env bash
# The program through the accessibility bus, as a screen reader meets it: a
# private D-Bus session with its AT-SPI bus, the program with Qt's bridge on,
# and a small client (lib/screen_reader.py). It reads the staff's description
# and checks it against the head drawn on screen, answers with buttons found
# by their names, hears "Please Try Again" at every miss and each new note's
# description, then walks the fretboard with the arrow keys, hearing each
# position's name, and answers a Guess Notes turn with Enter.
# Usage: screen_reader.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# Where each staff position's head stands, in words, highest first.
places=(
  "above two ledger lines over the staff" "on the second ledger line above the staff"
  "above one ledger line over the staff" "on a ledger line above the staff"
  "in the space above the staff" "on the fifth line" "in the fourth space" "on the fourth line"
  "in the third space" "on the third line" "in the second space" "on the second line"
  "in the first space" "on the first line" "in the space below the staff"
  "on a ledger line below the staff" "below one ledger line under the staff"
  "on the second ledger line below the staff" "below two ledger lines under the staff"
  "on the third ledger line below the staff" "below three ledger lines under the staff"
)

make_program_dir "$program" Snd=1
start_xvfb
start_accessibility

start_program
start_reader_listener "$work/events"
for _ in $(seq 50); do grep -q listening "$work/events" && break; sleep 0.1; done
grep -q listening "$work/events" || fail "the screen reader did not start: $(cat "$work/listener.log")"
sleep 1 # the program learns of the new listener

more_on_failure() { echo "events heard:"; sed 's/^/  /' "$work/events"; }
events() { grep -c -- "$1" "$work/events" || true; } # how many lines hold the text
wait_for_events() { # text count: waits until that many events hold the text
  for _ in $(seq 30); do [ "$(events "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  fail "heard $(events "$1") events with \"$1\", not $2"
}

# The staff's description names the place of the head on screen.
check_description() {
  local description
  screenshot
  read_note
  description=$(reader describe Staff)
  [ "$description" = "Note ${places[$entry]}" ] ||
    fail "the staff says \"$description\"; the head drawn ($letter, StaffTop $staff_top) is ${places[$entry]}"
  check "staff: $description"
}

find_staff_window
check_description
wrong=C
[ "$letter" = C ] && wrong=D

# Two misses, each told as an alert, though the label shows already after the first.
reader press "$wrong" "push button"
wait_for_events 'object:state-changed:showing|alert|Please Try Again|1' 1
reader press "$wrong" "push button"
wait_for_events 'object:state-changed:showing|alert|Please Try Again|1' 2
check "every miss is told: Please Try Again"

# The right answer: a new note, its place told.
before=$(events 'accessible-description|.*|Staff|')
reader press "$letter" "push button"
wait_for_events 'accessible-description|.*|Staff|' $((before + 1))
sleep 0.3
check_description
grep 'accessible-description|.*|Staff|' "$work/events" | tail -1 | grep -q "|Note ${places[$entry]}$" ||
  fail "the description told is not the new note's place"
check "the new note is told"

# --- Guess Notes: the fretboard by keyboard.
click_staff_window
menu_keys Down Right Return # "Studys" > "Guess Notes"
sleep 2.5
check_description
reader focus Fretboard
wait_for_events 'focus:|push button|high E string, open|' 1

# Every letter lies on the high E string: open E, then F G A B C D at frets 1 3 5 7 8 10.
declare -A fret_of=([E]=0 [F]=1 [G]=3 [A]=5 [B]=7 [C]=8 [D]=10)
target=${fret_of[$letter]}
miss=$(((target + 2) % 12)) # never the same letter on this string
for _ in $(seq "$miss"); do xdotool key Right; sleep 0.1; done
xdotool key Down Up
wait_for_events "focus:|push button|high E string, $([ "$miss" -eq 0 ] && echo open || echo "fret $miss")|" 1
shows=$(events 'showing|alert|Please Try Again|1')
xdotool key Return
wait_for_events 'showing|alert|Please Try Again|1' $((shows + 1))
check "Enter at fret $miss is a miss, told"

before=$(events 'accessible-description|.*|Staff|')
if [ "$target" -lt "$miss" ]; then
  for _ in $(seq $((miss - target))); do xdotool key Left; sleep 0.1; done
else
  for _ in $(seq $((target - miss))); do xdotool key Right; sleep 0.1; done
fi
xdotool key Return
wait_for_events 'accessible-description|.*|Staff|' $((before + 1))
sleep 0.3
check_description
check "Enter at the staff note's position answered the turn; the next note is told"

echo "screen reader: OK"
