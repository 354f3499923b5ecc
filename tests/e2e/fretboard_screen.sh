#!/usr/bin/env bash
# The fretboard window under a real X server: opened by "Guess Notes" it shows
# the dark red window with every blue marker at its place; a real click on a
# sharp position of the board asks the user to try again; with the names shown
# a click on a note label answers, and a click on an open-string label does not.
# Usage: fretboard_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log" >&2
  exit 1
}

for tool in Xvfb xdotool xdpyinfo import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# A program directory of its own, sound off, so the user's settings stay untouched.
cp "$program" "$work/fretlark"
cp "$(dirname "$program")/genmidi.txt" "$work/" 2>/dev/null || true
printf '[TonewellSetup]\nSnd=1\n' >"$work/Setup.ini"

display=57
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"

# --- helpers
main=""
start_program() {
  (cd "$work" && JACK_NO_START_SERVER=1 QT_QPA_PLATFORM=xcb exec ./fretlark >"$work/log" 2>&1) &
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
  sleep 1
  read -r wx wy < <(xdotool getwindowgeometry "$main" |
    awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
}
stop_program() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}
click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}
# "Fret Board" menu, then keys: item n of the menu is n times Down.
menu_keys() {
  click_at $((wx + 40)) $((wy + 8))
  xdotool key "$@"
}
shot() { import -window root "$work/shot.png"; }
tpx() { echo $((($1 + 7) / 15)); } # twips to pixels, rounded

# The fretboard window is the only dark red area: its bounding box.
locate_fretboard() {
  local box
  box=$(convert "$work/shot.png" -fill black +opaque 'srgb(128,0,0)' -fill white \
    -opaque 'srgb(128,0,0)' -format '%@' info:)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no fretboard on screen ($box)"
  fw=${BASH_REMATCH[1]} fh=${BASH_REMATCH[2]} fx=${BASH_REMATCH[3]} fy=${BASH_REMATCH[4]}
  # The board lies 45, 180 twips into the window.
  bx=$((fx + 3)) by=$((fy + 12))
}
# Screen pixel of a point on the board (twips).
board_x() { echo $((bx + $(tpx "$1"))); }
board_y() { echo $((by + $(tpx "$1"))); }

# Red text pixels of the staff window's "Please Try Again" label. The staff
# window stands centred above the fretboard: its left is 2602.5 twips right of
# the fretboard's and its top 3707.5 twips above; the label is at 1455, 3300.
try_again_pixels() {
  local x y
  x=$((fx + $(tpx $((2603 + 1455)))))
  y=$((fy - $(tpx $((3708 - 3300)))))
  convert "$work/shot.png" -crop "$(tpx 2220)x$(tpx 345)+$x+$y" +repage \
    -fx 'r > 0.7 && g < 0.3 && b < 0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}

# Marker boxes on the board (left, top in twips), every natural position.
markers=(
  "40 135" "40 405" "40 675" "40 945" "40 1215" "40 1515"
  "660 135" "660 405" "660 1515" "1515 675" "1515 945" "1515 1215"
  "2355 135" "2355 405" "2355 945" "2355 1215" "2355 1515" "3255 690"
  "4000 135" "4000 420" "4000 690" "4000 960" "4000 1230" "4000 1530"
  "4785 420" "5535 150" "5535 690" "5535 960" "5535 1230" "5535 1530"
  "6270 150" "6270 420" "6270 1230" "6270 1530" "6960 690" "6960 960"
  "7695 150" "7695 420" "7695 690" "7695 960" "7695 1230" "7695 1530"
  "9180 150" "9180 420" "9180 690" "9180 960" "9180 1230" "9180 1530"
)
# The colours at the markers' centres, one per marker.
marker_colours() {
  local format="" m left top
  for m in "${markers[@]}"; do
    read -r left top <<<"$m"
    format+="%[hex:p{$(board_x $((left + 120))),$(board_y $((top + 112)))}] "
  done
  convert "$work/shot.png" -format "$format" info:
}

# --- 1. "Guess Notes": the freshly loaded fretboard with its markers.
start_program
menu_keys Down Right Return # "Studys" > "Guess Notes"
sleep 2.5
shot
locate_fretboard
[ "$fw" -eq "$(tpx 9885)" ] && [ "$fh" -eq "$(tpx 2205)" ] ||
  fail "fretboard window is ${fw}x${fh} pixels, not 659x147"
colours=$(marker_colours)
blue=$(tr ' ' '\n' <<<"$colours" | grep -c '^0000FF$' || true)
[ "$blue" -eq 48 ] || fail "$blue of 48 markers drawn blue at their places: $colours"
board=$(convert "$work/shot.png" -format "%[hex:p{$(board_x 3000),$(board_y 400)}]" info:)
[ "$board" = FFE0C0 ] || fail "the board is $board, not FFE0C0"
[ "$(try_again_pixels)" -eq 0 ] || fail "\"Please Try Again\" shows before any click"

# A press on fret 1 of the D string (D#, never a staff letter) is a miss.
click_at "$(board_x 800)" "$(board_y 1000)"
shot
[ "$(try_again_pixels)" -gt 20 ] || fail "a click on the board was not answered"
stop_program

# --- 2. "Show Note Names + Sharps" with no study running: only a note label answers.
start_program
menu_keys Down Down Down Return
sleep 2.5
shot
locate_fretboard
colours=$(marker_colours)
blue=$(tr ' ' '\n' <<<"$colours" | grep -c '^0000FF$' || true)
[ "$blue" -eq 0 ] || fail "$blue markers still shown with the names"

# The open-string label of the low E string takes the press and does nothing.
click_at "$(board_x 100)" "$(board_y 1600)"
shot
[ "$(try_again_pixels)" -eq 0 ] || fail "a click on an open-string label was answered"

# Label 32 ("C#", fret 6 on the G string) answers the staff note: a miss.
click_at "$(board_x $((4725 + 180)))" "$(board_y $((675 + 120)))"
shot
[ "$(try_again_pixels)" -gt 20 ] || fail "a click on a note label was not answered"
stop_program

echo "fretboard screen: OK"
