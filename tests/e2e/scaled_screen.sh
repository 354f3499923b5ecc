#!/usr/bin/env bash
# The staff window at 200 %: once with QT_SCALE_FACTOR=2 and once on a screen
# set to 192 dpi (Xft.dpi), beside the same program at 100 %. In each
# screenshot the staff's five lines and the note head are found; at 200 % the
# main window is twice the size, the lines twice as thick and twice as far
# apart, the head twice as wide and standing on its step, and the edges are
# sharp: no smeared grey through the lines, at most a pixel or two of
# anti-aliasing at each side of the head.
# Usage: scaled_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools xprop
python=/usr/bin/python3

make_program_dir "$program" Snd=1
start_xvfb 2800x2200x24

# Sets the staff's geometry from a fresh screenshot of the running program:
# thickness, spacing, bottom (the lowest line's top), head_top, head_height,
# lineblur, headblur, and the main window's width mw.
measure() {
  local out
  sleep 1.5
  screenshot
  out=$("$python" "$(dirname "${BASH_SOURCE[0]}")/lib/staff_geometry.py" "$work/shot.gray" "$sw" "$sh" "$wx" "$wy" "$ww" "$wh") ||
    fail "staff not found: $out"
  echo "  $1: main window ${ww}x$wh at $wx,$wy, $out"
  read -r _ _ _ _ _ bottom _ thickness _ spacing _ head_top head_bottom head_left head_right _ lineblur _ headblur <<<"$out"
  head_width=$((head_right - head_left + 1))
  mw=$ww
  # The head's centre stands a whole number of half spacings from the bottom line.
  awk -v c="$(((head_top + head_bottom) * 5))" -v b="$(((2 * bottom + thickness - 1) * 5))" -v s="$spacing" \
    'BEGIN {steps = (b - c) / (5 * s); d = steps - int(steps + (steps < 0 ? -0.5 : 0.5)); exit !(d < 0.25 && d > -0.25)}' ||
    fail "$1: the head's centre is off every step of the staff"
  [ "$lineblur" -eq 0 ] || fail "$1: $lineblur smeared pixels across the staff lines"
  [ "$headblur" -le 4 ] || fail "$1: $headblur smeared pixels at the head's sides"
}

start_program
measure "100 %"
base_thickness=$thickness base_spacing=$spacing base_head=$head_width base_width=$mw
stop_program

check_doubled() { # what
  [ "$mw" -eq $((2 * base_width)) ] || fail "$1: the main window is $mw pixels wide, not $((2 * base_width))"
  [ "$thickness" -eq $((2 * base_thickness)) ] ||
    fail "$1: staff lines $thickness pixels thick, not $((2 * base_thickness))"
  [ "$spacing" -eq $((2 * base_spacing)) ] ||
    fail "$1: staff lines $spacing pixels apart, not $((2 * base_spacing))"
  near "$head_width" $((2 * base_head)) 1 ||
    fail "$1: the head is $head_width pixels wide, not $((2 * base_head))"
  check "$1: twice the size, lines $thickness px thick $spacing px apart, head $head_width px wide, sharp"
}

QT_SCALE_FACTOR=2 start_program
measure "QT_SCALE_FACTOR=2"
check_doubled "QT_SCALE_FACTOR=2"
stop_program

xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_program
measure "192 dpi"
check_doubled "192 dpi"
stop_program

echo "scaled screen: OK"
