#!/usr/bin/env bash
# The fretboard window under a real X server: opened by "Guess Notes" it shows
# the dark red window with every blue marker at its place; a real click on a
# sharp position of the board asks the user to try again; with the names shown
# a click on a note label answers, and a click on an open-string label does not.
# Usage: fretboard_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1 # sound off
start_xvfb

# The fretboard and the staff window: the staff window stands centred above
# the fretboard, its left 2602.5 twips right of the fretboard's and its top
# 3707.5 twips above.
locate_windows() {
  locate_fretboard
  sx=$((fx + $(tpx 2603))) sy=$((fy - $(tpx 3708)))
}
# The colours at the markers' centres, one per marker.
marker_hex() { marker_colours | awk '{printf "%02X%02X%02X ", $3, $4, $5}'; }

# --- 1. "Guess Notes": the freshly loaded fretboard with its markers.
start_program
menu_keys Down Right Return # "Studys" > "Guess Notes"
sleep 2.5
screenshot
locate_windows
[ "$fw" -eq "$(tpx 9885)" ] && [ "$fh" -eq "$(tpx 2205)" ] ||
  fail "fretboard window is ${fw}x${fh} pixels, not 659x147"
colours=$(marker_hex)
blue=$(tr ' ' '\n' <<<"$colours" | grep -c '^0000FF$' || true)
[ "$blue" -eq 48 ] || fail "$blue of 48 markers drawn blue at their places: $colours"
board=$(pixel "$(board_x 3000)" "$(board_y 400)")
[ "$board" = FFE0C0 ] || fail "the board is $board, not FFE0C0"
[ "$(try_again_pixels)" -eq 0 ] || fail "\"Please Try Again\" shows before any click"

# A press on fret 1 of the D string (D#, never a staff letter) is a miss.
click_at "$(board_x 800)" "$(board_y 1000)"
screenshot
[ "$(try_again_pixels)" -gt 20 ] || fail "a click on the board was not answered"
stop_program

# --- 2. "Show Note Names + Sharps" with no study running: only a note label answers.
start_program
menu_keys Down Down Down Return
sleep 2.5
screenshot
locate_windows
colours=$(marker_hex)
blue=$(tr ' ' '\n' <<<"$colours" | grep -c '^0000FF$' || true)
[ "$blue" -eq 0 ] || fail "$blue markers still shown with the names"

# The open-string label of the low E string takes the press and does nothing.
click_at "$(board_x 100)" "$(board_y 1600)"
screenshot
[ "$(try_again_pixels)" -eq 0 ] || fail "a click on an open-string label was answered"

# Label 32 ("C#", fret 6 on the G string) answers the staff note: a miss.
click_at "$(board_x $((4725 + 180)))" "$(board_y $((675 + 120)))"
screenshot
[ "$(try_again_pixels)" -gt 20 ] || fail "a click on a note label was not answered"
stop_program

echo "fretboard screen: OK"
