#!/usr/bin/env bash
# The staff window under a window manager that frames the main window: it
# stands inside the client area, its top at or below the client area's top,
# placed by the main window's outer size with the frame.
# Usage: framed_main_window.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools twm xwininfo

make_program_dir "$program" Snd=1 # sound off
start_xvfb
# A small window manager that frames every window with a title bar and
# places new windows where they ask to be, without asking the user; it needs
# only the X server's built-in font.
printf '%s\n' 'RandomPlacement' 'UsePPosition "on"' 'NoGrabServer' 'TitleFont "fixed"' \
  'ResizeFont "fixed"' 'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$work/twmrc"
LC_ALL=C twm -f "$work/twmrc" >/dev/null 2>&1 &
stop_at_exit $!
sleep 1
start_program

# The outer height: that of the frame window the manager put the main window
# in, its title bar and its border included.
frame=$(xwininfo -id "$main" -tree | awk '/Parent window id:/ {print $4}')
outer_h=$(xwininfo -id "$frame" | awk '/^  Height:/ {h = $2} /Border width:/ {b = $3} END {print h + 2 * b}')
[ "$outer_h" -gt "$wh" ] || fail "the main window has no frame (outer height $outer_h, client $wh)"
# Inside a frame, xdotool reports the position with the frame's offset added
# once more; the X server's own answer is the window's place on the screen.
wy=$(xwininfo -id "$main" | awk '/Absolute upper-left Y:/ {print $4}')
cy=$((wy + wh - 420))
check "main window framed: client ${ww}x$wh, outer height $outer_h"

find_staff_window
[ "$sy" -ge "$cy" ] || fail "the staff window's top is at $sy, above the client area's top at $cy"
# Top = (H - 4350 - 2370) / 2 twips with H the outer height, frame included.
expected=$(awk -v h="$outer_h" -v c="$cy" 'BEGIN {t = (h * 15 - 6720) / 30; if (t < 0) t = 0; printf "%.1f", c + t}')
near "$sy" "$expected" 1 || fail "staff window top at $sy, expected $expected from the framed outer height"
check "staff window top at $sy, inside the client area (top $cy), as the framed outer height gives"

echo "framed main window: OK"
