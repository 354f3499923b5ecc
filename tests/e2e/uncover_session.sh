#!/usr/bin/env bash
# A real uncover session under an X server: "Uncover  Notes" is chosen from the
# menu, the fretboard comes back below the staff window with all 48 markers,
# and for three turns the note on the staff is read (its head's height gives
# the letter), the letter shows beside it, and a click on a matching position
# replaces that position's marker by its name while every other marker stays.
# Usage: uncover_session.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
work=$(mktemp -d)
xvfb=""
app=""
stop() { # pid: ends a process of ours and collects it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$app"
  stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log" >&2
  exit 1
}
check() { echo "ok: $*"; }

for tool in Xvfb xdotool xdpyinfo import convert od; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# A program directory of its own, sound off.
cp "$program" "$work/fretlark"
cp "$(dirname "$program")/genmidi.txt" "$work/" 2>/dev/null || true
printf '[TonewellSetup]\nSnd=1\n' >"$work/Setup.ini"

# A free display: the first number from 90 without a lock. Another test may
# take the same number at the same moment; the lock names the server that won.
display=90
while :; do
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X${display}-lock" || true)
  [ "$owner" = "$xvfb" ] && DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  stop "$xvfb"
  xvfb=""
  display=$((display + 1))
  [ "$display" -lt 200 ] || fail "no free X display"
done
export DISPLAY=":$display"
read -r sw sh < <(xdotool getdisplaygeometry)
echo "X display $DISPLAY, ${sw}x$sh"

# --- Pixels. A screenshot is kept as raw bytes: grey by rows, grey by
# columns, and RGB, so that each look-up is one small read.
shot() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -depth 8 -write "rgb:$work/shot.rgb" -colorspace Gray \
    -write "gray:$work/shot.gray" -transpose "gray:$work/shot.grayT"
}
bytes() { od -An -v -tu1 -w"$4" -j "$2" -N "$3" "$work/$1"; } # file offset count width
# Values of a box (x y width height), row by row: grey, or "r g b".
box() { # file stride bytes-per-pixel x y width height
  bytes "$1" $((($5 * $2 + $4) * $3)) $(((($7 - 1) * $2 + $6) * $3)) "$3" |
    awk -v stride="$2" -v w="$6" '(NR - 1) % stride < w'
}
grey() { box shot.gray "$sw" 1 "$@"; }
rgb() { box shot.rgb "$sw" 3 "$@"; }
column() { box shot.grayT "$sh" 1 "$2" "$1" "$3" 1; } # x y n: grey going down from x,y
# Rows from y0 to y1 where column x is dark.
dark_rows() { column "$1" "$2" $(($3 - $2 + 1)) | awk -v y="$2" '$1 < 128 {print y + NR - 1}'; }
# Pure blue pixels (the markers' fill) in a box.
blue_count() { rgb "$@" | awk '$1 < 50 && $2 < 50 && $3 > 200 {n++} END {print n + 0}'; }
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {d = a - b; exit !(d <= t && -d <= t)}'; }
tpx() { echo $((($1 + 7) / 15)); } # twips to pixels, rounded
click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}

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
sleep 0.5
read -r wx wy ww wh < <(xdotool getwindowgeometry "$main" |
  awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {split($2, s, "x"); print x, y, s[1], s[2]}')

# --- The staff window, found at start-up by its frame and its first staff line.
sx_expected=$((wx + (ww * 15 - 4850) / 30))
sy_expected=$((wy + wh - 420 + (wh * 15 - 6720) / 30))
find_frame() {
  local x
  for x in $(seq $((sx_expected - 2)) $((sx_expected + 3))); do
    [ "$(dark_rows "$x" $((sy_expected + 100)) $((sy_expected + 260)) | wc -l)" -eq 161 ] && sx=$((x - 1)) && return 0
  done
  return 1
}
sx=""
for _ in $(seq 30); do
  shot
  find_frame && break
  sleep 0.3
done
[ -n "$sx" ] || fail "no staff window frame near x=$sx_expected"
first=$(dark_rows $((sx + 100)) $((sy_expected + 70)) $((sy_expected + 180)) | head -1)
[ -n "$first" ] || fail "no staff line in the staff window"
sy=$((first + 1 - 92))
check "staff window at $sx,$sy"

# The staff note: the head's rows are those where its centre column (2460
# twips) is dark and the column of the lines beside it (2025 twips) is white;
# the centre of those rows is 120 twips below the note's StaffTop.
tops=(640 780 900 1040 1140 1280 1380 1520 1620 1760 1860 1960 2100 2200 2340 2440 2580 2680 2820 2920 3060)
letters=(D C B A G F E D C B A G F E D C B A G F E)
read_note() {
  local rows top bottom
  rows=$(paste <(column $((sx + 164)) $((sy + 30)) 190) <(column $((sx + 135)) $((sy + 30)) 190) |
    awk -v y=$((sy + 30)) '$1 < 128 && $2 >= 128 {print y + NR - 1}')
  [ -n "$rows" ] || fail "no note head on the staff"
  top=$(head -1 <<<"$rows")
  bottom=$(tail -1 <<<"$rows")
  [ $((bottom - top)) -ge 10 ] && [ $((bottom - top)) -le 17 ] ||
    fail "the note head spans rows $top..$bottom, not one head of 240 twips"
  entry=$(awk -v c="$(((top + bottom) / 2))" -v sy="$sy" -v tops="${tops[*]}" 'BEGIN {
    n = split(tops, t, " "); best = -1
    for (i = 1; i <= n; i++) {
      d = c - (sy + (t[i] + 120) / 15); if (d < 0) d = -d
      if (best < 0 || d < bestd) {best = i - 1; bestd = d}
    }
    print (bestd <= 2.5 ? best : -1)
  }')
  [ "$entry" -ge 0 ] || fail "note head centre at row $(((top + bottom) / 2)) is at no staff position"
  letter=${letters[$entry]}
  staff_top=${tops[$entry]}
}

# The letter label beside the staff (4230 twips from the left, 345 wide): its
# dark pixels lie within its 510 twips from StaffTop - 115 down.
letter_rows() { grey $((sx + 282)) $((sy + 20)) 23 220 | awk -v y=$((sy + 20)) '$1 < 128 {print y + int((NR - 1) / 23)}'; }
check_letter_label() {
  local rows first last label_top
  rows=$(letter_rows)
  [ "$(wc -l <<<"$rows")" -gt 15 ] || fail "no letter beside the staff"
  first=$(head -1 <<<"$rows")
  last=$(tail -1 <<<"$rows")
  label_top=$((sy + (staff_top - 115) / 15))
  [ "$first" -ge $((label_top - 1)) ] && [ "$last" -le $((label_top + 35)) ] ||
    fail "the letter beside the staff spans rows $first..$last, outside its label at $label_top..$((label_top + 34))"
}

# --- "Fret Board" > "Studys" > "Uncover  Notes".
click_at $((sx + 20)) $((sy + 200)) # a blank part of the staff window
click_at $((wx + 40)) $((wy + 8))
xdotool key Down Right Down Return

# The fretboard window is the only dark red area: 9885 x 2205 twips at
# Left (W - 9885 - 170) / 2, Top (H - 2205 + 2900) / 2 of the client area.
# It is closed for 1.5 s first; the letter beside the staff shows with the
# first turn.
fretboard_box() {
  convert "$work/shot.png" -fill black +opaque 'srgb(128,0,0)' -fill white \
    -opaque 'srgb(128,0,0)' -format '%@' info: 2>/dev/null
}
for _ in $(seq 40); do
  sleep 0.3
  shot
  [[ "$(fretboard_box)" =~ ^659x147 ]] && [ "$(letter_rows | wc -l)" -gt 15 ] && break
done
box=$(fretboard_box)
[[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no fretboard on screen ($box)"
fw=${BASH_REMATCH[1]} fh=${BASH_REMATCH[2]} fx=${BASH_REMATCH[3]} fy=${BASH_REMATCH[4]}
[ "$fw" -eq "$(tpx 9885)" ] && [ "$fh" -eq "$(tpx 2205)" ] || fail "fretboard window is ${fw}x$fh pixels, not 659x147"
near "$fx" "$(awk -v x="$wx" -v w="$ww" 'BEGIN {print x + (w * 15 - 10055) / 30}')" 1 &&
  near "$fy" "$(awk -v y=$((wy + wh - 420)) -v h="$wh" 'BEGIN {print y + (h * 15 + 695) / 30}')" 1 ||
  fail "fretboard window at $fx,$fy, not below the staff window"
check "fretboard window ${fw}x$fh at $fx,$fy, below the staff window"
# The board lies 45, 180 twips into the window.
bx=$((fx + 3)) by=$((fy + 12))
board_x() { echo $((bx + $(tpx "$1"))); }
board_y() { echo $((by + $(tpx "$1"))); }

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
# The markers blue at their centres, as "left top" lines.
blue_markers() {
  rgb "$bx" "$by" 650 125 | awk -v w=650 -v markers="${markers[*]}" '
    {blue[NR] = $1 < 50 && $2 < 50 && $3 > 200}
    END {
      n = split(markers, m, " ")
      for (i = 1; i < n; i += 2) {
        x = int((m[i] + 120 + 7) / 15); y = int((m[i + 1] + 112 + 7) / 15)
        if (blue[y * w + x + 1]) print m[i], m[i + 1]
      }
    }'
}
[ "$(blue_markers | wc -l)" -eq 48 ] || fail "$(blue_markers | wc -l) of 48 markers shown at the start of the run"
check "all 48 markers shown"

# Two natural positions of each letter: marker left, top; label left, top,
# width, height (twips on the board). The first is an open string or fret 1;
# the second serves when the letter comes again.
declare -A cells=(
  [E1]="40 135 0 135 225 210" [E2]="40 1515 0 1515 240 210"
  [B1]="40 405 0 405 225 210" [B2]="1515 1215 1515 1215 375 240"
  [G1]="40 675 0 675 240 210" [G2]="2355 135 2355 135 375 240"
  [D1]="40 945 0 945 240 210" [D2]="2355 405 2355 405 375 240"
  [A1]="40 1215 0 1215 240 210" [A2]="1515 675 1515 675 375 240"
  [C1]="660 405 660 405 375 240" [C2]="2355 1215 2355 1215 375 240"
  [F1]="660 135 660 135 375 240" [F2]="660 1515 660 1515 375 240"
)
declare -A used=()
uncovered=()
last_top=""
for turn in 1 2 3; do
  read_note
  [ "$staff_top" != "$last_top" ] || fail "turn $turn: the staff note stayed at StaffTop $staff_top"
  check_letter_label
  check "turn $turn: staff note at StaffTop $staff_top asks $letter; the letter shows beside it"
  cell=${letter}1
  [ -n "${used[$cell]:-}" ] && cell=${letter}2
  used[$cell]=1
  read -r mleft mtop lleft ltop lwidth lheight <<<"${cells[$cell]}"
  mx=$(board_x "$mleft") my=$(board_y "$mtop")
  [ "$(blue_count "$mx" "$my" 16 15)" -gt 100 ] || fail "turn $turn: no marker at $mleft,$mtop before the click"

  click_at "$(board_x $((mleft + 120)))" "$(board_y $((mtop + 112)))"
  for _ in $(seq 20); do
    shot
    [ "$(blue_count "$mx" "$my" 16 15)" -eq 0 ] && break
    sleep 0.3
  done
  uncovered+=("$mleft $mtop")

  # The marker is gone and the name label shows: light, with dark text, and
  # opaque (no row of its inside is dark all across, as the string's line is
  # on the bare board).
  [ "$(blue_count "$mx" "$my" 16 15)" -eq 0 ] || fail "turn $turn: the marker at $mleft,$mtop is still shown"
  lx=$(($(board_x "$lleft") + 2)) ly=$(($(board_y "$ltop") + 2))
  lw=$(($(tpx "$lwidth") - 4)) lh=$(($(tpx "$lheight") - 4))
  read -r light text crossed < <(rgb "$lx" "$ly" "$lw" "$lh" | awk -v w="$lw" '
    {r = int((NR - 1) / w)}
    $1 == 255 && $2 == 224 && $3 == 192 {light++; lit[r] = 1}
    $1 < 100 && $2 < 100 && $3 < 100 {text++}
    END {for (i = 0; i < NR / w; i++) if (!lit[i]) crossed++; print light + 0, text + 0, crossed + 0}')
  [ "$light" -gt $((lw * lh / 3)) ] || fail "turn $turn: no light label at $lleft,$ltop"
  [ "$text" -ge 8 ] || fail "turn $turn: the label at $lleft,$ltop shows no name ($text dark pixels)"
  [ "$crossed" -eq 0 ] || fail "turn $turn: a line runs through the label at $lleft,$ltop ($crossed rows)"
  # Every other marker stays.
  expected=$(printf '%s\n' "${markers[@]}" | grep -vxF -f <(printf '%s\n' "${uncovered[@]}") | sort)
  got=$(blue_markers | sort)
  [ "$got" = "$expected" ] ||
    fail "turn $turn: markers shown differ: missing $(comm -13 <(echo "$got") <(echo "$expected") | tr '\n' ';') extra $(comm -23 <(echo "$got") <(echo "$expected") | tr '\n' ';')"
  check "turn $turn: clicked $letter at $mleft,$mtop: marker gone, name label shown, $((48 - turn)) markers left"
  last_top=$staff_top
done

echo "uncover session: OK"
