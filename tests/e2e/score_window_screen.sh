#!/usr/bin/env bash
# The score window under a real X server: it appears at its place the first
# time the fretboard closes, applies the stored choices, and real clicks on
# its options and its time "Start" work.
# Usage: score_window_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# Sound off, stored choices out of range.
make_program_dir "$program" Snd=1 Amount=7 MinSelect=x
start_xvfb
start_program

px() { echo $(($1 / 15)); } # twips to pixels
# Client-area position of a score window control, from twips in the window.
score_x() { echo $((cx + $(px $((1215 + $1))))); }
score_y() { echo $((cy + $(px $((1845 + $1))))); }
stored() { tr -d '\r' <"$work/Setup.ini" | sed -n "s/^$1=//p"; }
# Dark pixels in a box of the last screenshot: x y width height.
dark_pixels() {
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -threshold 50% \
    -negate -format '%[fx:round(mean*w*h)]' info:
}

# Pixels of one colour in a box of the last screenshot: x y width height colour.
colour_pixels() {
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fill white +opaque "$5" \
    -fill black -opaque "$5" -negate -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}

# "Fret Board" > "Show Note Names + Sharps" closes the fretboard and shows it again.
menu_keys Down Down Down Return
sleep 2.5
[ "$(stored Amount)" = 0 ] || fail "activation did not select the first tries option (Amount=$(stored Amount))"
[ "$(stored MinSelect)" = 0 ] || fail "activation did not select the first time option"
menu_keys Down Down Down Down Down Return # "Hide Fret Board"
sleep 1

# The window stands at 1215, 1845: its own background just inside the left
# edge, the sheet music just outside.
screenshot
inside=$(pixel "$(score_x 45)" "$(score_y 1400)")
outside=$(pixel "$(($(score_x 0) - 4))" "$(score_y 1400)")
[ "$inside" != "$outside" ] || fail "no window edge at the score window's place ($inside)"

# Options by real clicks: "3 Minutes" and "15" (the option circles, at 100 + 80 twips).
click_at "$(score_x $((45 + 200)))" "$(score_y $((-15 + 1050 + 120)))"
click_at "$(score_x $((45 + 200)))" "$(score_y $((1275 + 780 + 120)))"
[ "$(stored MinSelect)" = 3 ] || fail "clicking \"3 Minutes\" stored MinSelect=$(stored MinSelect)"
[ "$(stored Amount)" = 2 ] || fail "clicking \"15\" stored Amount=$(stored Amount)"

# The time box is empty until the time "Start" runs; then the seconds show.
tx=$(($(score_x $((45 + 1365 + 105))) + 3))
ty=$(($(score_y $((-15 + 135 + 225))) + 3))
tw=$(($(px 885) - 6))
th=$(($(px 285) - 6))
screenshot
before=$(dark_pixels "$tx" "$ty" "$tw" "$th")
[ "$before" -eq 0 ] || fail "the time box is not empty before Start ($before dark pixels)"
click_at "$(score_x $((45 + 1710 + 360)))" "$(score_y $((-15 + 855 + 180)))"
sleep 3
screenshot
after=$(dark_pixels "$tx" "$ty" "$tw" "$th")
[ "$after" -gt 10 ] || fail "the time box shows nothing after Start"

# Start opened the fretboard for the next question: its dark red frame shows
# in the lower part of the client area.
board=$(colour_pixels "$cx" "$((cy + 230))" 660 190 'srgb(128,0,0)')
[ "$board" -gt 2000 ] || fail "the fretboard did not open ($board dark red pixels)"

echo "score window: OK"
