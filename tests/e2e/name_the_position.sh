#!/usr/bin/env bash
# Name the Position under a real X server: the study marks one position in
# red on the board and keeps the staff's twelve answer buttons in view above
# it. Going through the twelve names, every wrong one asks again and leaves
# the mark where it is; the right one moves it to another position.
# Usage: name_the_position.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1 # sound off
start_xvfb

# The red mark on the board: "count x y", its red pixels and their centre.
mark() {
  rgb "$bx" "$by" 650 125 | awk -v w=650 '
    $1 > 178 && $2 < 77 && $3 < 77 {n++; x += (NR - 1) % w; y += int((NR - 1) / w)}
    END {if (n) printf "%d %d %d\n", n, x / n, y / n; else print "0 0 0"}'
}
# The twelve answer buttons: the letters along the bottom (Top 3750), the
# sharps and flats between them (Top 2790, 270 twips right of a letter's left).
click_name() { # C, C#, D ... B
  local letters=(C D E F G A B) i
  for i in 0 1 2 3 4 5 6; do
    if [ "${letters[$i]}" = "$1" ]; then
      click_at $((sx + (495 + 540 * i + 255) / 15)) $((sy + (3750 + 247) / 15))
    elif [ "${letters[$i]}#" = "$1" ]; then
      click_at $((sx + (495 + 540 * i + 270 + 255) / 15)) $((sy + (2790 + 225) / 15))
    fi
  done
}

start_program
menu_keys Down Right Down Down Return # "Studys" > "Name the Position"
sleep 2.5
screenshot
title=$(xdotool getwindowname "$main")
[ "$title" = "Name The Position" ] || fail "the main window's title is \"$title\""
# The staff window keeps its full height (4350 twips) right above the board,
# its left 2602.5 twips right of the board's.
locate_fretboard
sx=$((fx + $(tpx 2603))) sy=$((fy - $(tpx 4358)))
read -r count x y < <(mark)
[ "$count" -gt 40 ] || fail "no red mark on the board ($count red pixels)"
check "a position is marked at board pixel $x,$y"

# Question after question, each name in turn from C until the mark moves,
# until a wrong name has been seen too (the first question may be a C).
names=(C C# D D# E F F# G G# A A# B)
wrong=0
for round in 1 2 3 4; do
  right=""
  for name in "${names[@]}"; do
    click_name "$name"
    screenshot
    read -r count2 x2 y2 < <(mark)
    [ "$count2" -gt 40 ] || fail "the mark went after \"$name\""
    if [ "$x2 $y2" != "$x $y" ]; then
      right=$name
      break
    fi
    [ "$(try_again_pixels)" -gt 20 ] || fail "\"$name\", a wrong name, did not ask again"
    wrong=$((wrong + 1))
  done
  [ -n "$right" ] || fail "none of the twelve names moved the mark"
  [ "$(try_again_pixels)" -eq 0 ] || fail "\"Please Try Again\" stays after the right name"
  check "question $round: \"$right\" was the name, the mark moved to board pixel $x2,$y2"
  x=$x2 y=$y2
  [ "$wrong" -gt 0 ] && break
done
[ "$wrong" -gt 0 ] || fail "four questions in a row were C"
stop_program

echo "name the position: OK"
