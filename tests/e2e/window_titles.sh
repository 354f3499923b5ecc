#!/usr/bin/env bash
# Window titles under a real X server: the main window's title is exactly the
# caption the program gives it, and so is a message box's, with nothing of
# the toolkit's appended.
# Usage: window_titles.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

require_tools xprop
make_program_dir "$program" Snd=1 Amount=0 # sound off, 5 tries
start_xvfb
start_program

title_is() { # window, expected title
  local got
  got=$(xdotool getwindowname "$1")
  [ "$got" = "$2" ] || fail "a window is titled \"$got\", not \"$2\""
  got=$(xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  [ "$got" = "$2" ] || fail "a window's _NET_WM_NAME is \"$got\", not \"$2\""
}

title_is "$main" "Fretlark"
menu_keys Down Right Return # "Studys" > "Guess Notes"
sleep 2.5
title_is "$main" "Guess The Notes"
check "main window titled \"Fretlark\", then \"Guess The Notes\""

# The fretboard's close showed the score window at 1215, 1845 twips, partly
# under the fretboard: a click on a blank part of it brings it to the front.
# Its tries "Start" starts a run of 5 tries, and five misses on the board
# (fret 1 of the D string, D#, never a staff letter) end it with the "Tries Up"
# box.
click_at $((cx + (1215 + 45 + 1500) / 15)) $((cy + (1845 - 15 + 1150) / 15))
click_at $((cx + (1215 + 45 + 1710 + 360) / 15)) $((cy + (1845 + 1275 + 870 + 180) / 15))
sleep 2.5
screenshot
locate_fretboard
for _ in 1 2 3 4 5; do click_at "$(board_x 800)" "$(board_y 1000)"; done
box=""
for _ in $(seq 30); do
  box=$(xdotool search --onlyvisible --name 'Tries Up' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || fail "no \"Tries Up\" box after five tries"
title_is "$box" "Tries Up"
check "the box that ends a run of tries is titled \"Tries Up\""

echo "window titles: OK"
