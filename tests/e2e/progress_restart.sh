#!/usr/bin/env bash
# Progress that lasts: answers given by real clicks (a staff note missed and
# then found with the answer buttons, a Guess Notes turn found on the board)
# are still there after the program ends and starts again: the Progress
# window's staff and fretboard heat maps tell them, as a screen reader reads
# them.
# Usage: progress_restart.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1
start_xvfb
start_accessibility

# A position of each letter on the board (its middle, board twips) and the
# heat map's name for it: open strings, and frets 1 for C and F.
declare -A cell_at=([E]="160 247" [F]="780 247" [B]="160 517" [C]="780 517"
  [G]="160 787" [D]="160 1057" [A]="160 1327")
declare -A cell_name=(
  [E]="1st string (high E), open: E" [F]="1st string (high E), fret 1: F"
  [B]="2nd string (B), open: B" [C]="2nd string (B), fret 1: C"
  [G]="3rd string (G), open: G" [D]="4th string (D), open: D" [A]="5th string (A), open: A")
# The staff heat map names a note by its written letter and octave.
staff_name() { echo "Staff note $1$((($2 + 12) / 12 - 1))"; } # letter, MIDI note

# --- The first run: a miss and a find with the buttons.
start_program
find_staff_window
read_note
first_name=$(staff_name "$letter" "$note")
wrong=C
[ "$letter" = C ] && wrong=D
click_answer "$wrong"
sleep 0.5
click_answer "$letter"
sleep 2.2 # the new note's pause
check "staff note $first_name missed once, then answered"

# Guess Notes: the note on the staff is found on the board.
click_staff_window
menu_keys Down Right Return # "Studys" > "Guess Notes"
for _ in $(seq 30); do
  sleep 0.3
  screenshot
  [[ "$(fretboard_box)" =~ ^659x147 ]] && break
done
locate_fretboard
read_note
guess_name=$(staff_name "$letter" "$note")
guess_cell=${cell_name[$letter]}
[ "$guess_name" != "$first_name" ] || fail "the staff note did not change after the right answer"
read -r px py <<<"${cell_at[$letter]}"
click_at "$(board_x "$px")" "$(board_y "$py")"
sleep 2.2
screenshot
read_note
[ "$(staff_name "$letter" "$note")" != "$guess_name" ] || fail "the press at $guess_cell did not answer"
check "Guess Notes: $guess_name found at $guess_cell"

# The program ends as a desktop ends it.
kill -TERM "$app"
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$app" || fail "the program ended with status $?"
app=""
[ -s "$work/progress.sqlite" ] || fail "no progress file beside the program"
check "the program ended; its progress file is on disk"

# --- The second run: Options > Progress... shows the answers.
start_program
reader press "Progress…" "menu item" || fail "no Progress… item to press"
for _ in $(seq 30); do
  description=$(reader describe "$first_name" 2>/dev/null || true)
  [ -n "$description" ] && break
  sleep 0.3
done
[[ "$description" == "1 of 2 right (50 %), median "*" s" ]] ||
  fail "the staff heat map tells $first_name as \"$description\", not one of two right"
check "$first_name: $description"

description=$(reader describe "$guess_name")
[[ "$description" == "1 of 1 right (100 %), median "*" s" ]] ||
  fail "the staff heat map tells $guess_name as \"$description\""
check "$guess_name: $description"

description=$(reader describe "$guess_cell")
[[ "$description" == "1 of 1 right (100 %), median "*" s" ]] ||
  fail "the fretboard heat map tells $guess_cell as \"$description\""
check "$guess_cell: $description"

description=$(reader describe "6th string (low E), fret 12: E")
[ "$description" = "no answers yet" ] || fail "a position never answered reads \"$description\""
check "a position never answered: $description"

echo "progress after a restart: OK"
