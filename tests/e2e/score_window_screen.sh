#!/usr/bin/env bash
# The score window under a real X server: it appears at its place the first
# time the fretboard closes, applies the stored choices, and real clicks on
# its options and its time "Start" work.
# Usage: score_window_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log" >&2
  exit 1
}

# A program directory of its own: sound off, stored choices out of range.
cp "$program" "$work/fretlark"
cp "$(dirname "$program")/genmidi.txt" "$work/" 2>/dev/null || true
printf '[TonewellSetup]\nSnd=1\nAmount=7\nMinSelect=x\n' >"$work/Setup.ini"

display=90
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && JACK_NO_START_SERVER=1 exec ./fretlark >"$work/log" 2>&1) &
pids+=($!)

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
read -r wx wy wh < <(xdotool getwindowgeometry "$main" |
  awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {split($2, s, "x"); print x, y, s[2]}')
# The client area is 6300 twips (420 pixels) high, under the menu bar.
cx=$wx
cy=$((wy + wh - 420))

px() { echo $(($1 / 15)); }  # twips to pixels
click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}
# Client-area position of a score window control, from twips in the window.
score_x() { echo $((cx + $(px $((1215 + $1))))); }
score_y() { echo $((cy + $(px $((1845 + $1))))); }
stored() { tr -d '\r' <"$work/Setup.ini" | sed -n "s/^$1=//p"; }
shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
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
menu_item() {
  click_at $((wx + 40)) $((wy + 8))
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
menu_item 3
sleep 2.5
[ "$(stored Amount)" = 0 ] || fail "activation did not select the first tries option (Amount=$(stored Amount))"
[ "$(stored MinSelect)" = 0 ] || fail "activation did not select the first time option"
menu_item 5 # "Hide Fret Board"
sleep 1

# The window stands at 1215, 1845: its own background just inside the left
# edge, the sheet music just outside.
shot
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
shot
before=$(dark_pixels "$tx" "$ty" "$tw" "$th")
[ "$before" -eq 0 ] || fail "the time box is not empty before Start ($before dark pixels)"
click_at "$(score_x $((45 + 1710 + 360)))" "$(score_y $((-15 + 855 + 180)))"
sleep 3
shot
after=$(dark_pixels "$tx" "$ty" "$tw" "$th")
[ "$after" -gt 10 ] || fail "the time box shows nothing after Start"

# Start opened the fretboard for the next question: its dark red frame shows
# in the lower part of the client area.
board=$(colour_pixels "$cx" "$((cy + 230))" 660 190 'srgb(128,0,0)')
[ "$board" -gt 2000 ] || fail "the fretboard did not open ($board dark red pixels)"

echo "score window: OK"
