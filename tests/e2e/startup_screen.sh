#!/usr/bin/env bash
# Start-up under a real X server: the main window stands centred on the screen
# at its designed size, the staff window centred inside it shows the staff,
# one note with exactly its ledger lines and its stem, and the answer buttons;
# Esc ends the program at once with exit status 0.
# Usage: startup_screen.sh path/to/fretlark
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
hex() { rgb "$1" "$2" 1 1 | awk '{printf "%02X%02X%02X", $1, $2, $3}'; }
# Rows from y0 to y1 where column x is dark.
dark_rows() { column "$1" "$2" $(($3 - $2 + 1)) | awk -v y="$2" '$1 < 128 {print y + NR - 1}'; }
near() { # a b tolerance: |a - b| <= tolerance
  awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {d = a - b; exit !(d <= t && -d <= t)}'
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

# --- The main window: centred on the screen, client area 10080 x 6300 twips.
shot
near "$wx" "$(((sw - ww) / 2))" 1 && near "$wy" "$(((sh - wh) / 2))" 1 ||
  fail "main window at $wx,$wy (${ww}x$wh) is not centred on the ${sw}x$sh screen"
check "main window ${ww}x$wh centred at $wx,$wy on the ${sw}x$sh screen"
# The client area starts below the menu bar with its light grey background.
cy=$(rgb $((wx + 2)) "$wy" 1 60 | awk -v y="$wy" '$1 == 192 && $2 == 192 && $3 == 192 {print y + NR - 1; exit}')
[ -n "$cy" ] || fail "no light grey client area below the menu bar"
cx=$wx
near "$ww" 672 1 && near $((wy + wh - cy)) 420 1 ||
  fail "client area is ${ww}x$((wy + wh - cy)) pixels, not 672x420"
check "client area at $cx,$cy, ${ww}x$((wy + wh - cy)) pixels, light grey"

# --- The staff window: Left = (W - 4680 - 170) / 2, Top = (H - 4350 - 2370) / 2
# in the client area, with the main window's outer size W x H in twips.
sx_expected=$(awk -v w="$ww" -v c="$cx" 'BEGIN {printf "%.1f", c + (w * 15 - 4850) / 30}')
sy_expected=$(awk -v h="$wh" -v c="$cy" 'BEGIN {printf "%.1f", c + (h * 15 - 6720) / 30}')
sx0=${sx_expected%.*} sy0=${sy_expected%.*}
# Its frame: black vertical lines 1 pixel inside its left and right edges.
find_frame() {
  local x
  for x in $(seq $((sx0 - 2)) $((sx0 + 3))); do
    [ "$(dark_rows "$x" $((sy0 + 100)) $((sy0 + 260)) | wc -l)" -eq 161 ] && sx=$((x - 1)) && return 0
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
near "$sx" "$sx_expected" 1 || fail "staff window left at $sx, expected $sx_expected"
[ "$(dark_rows $((sx + 311)) $((sy0 + 100)) $((sy0 + 260)) | wc -l)" -eq 161 ] ||
  fail "no right frame line at x=$((sx + 311)): the staff window is not 4680 twips wide"
[ "$(hex "$sx" $((sy0 + 200)))" = FFFFFF ] || fail "the staff window's background is not white"

# The five staff lines, 2 pixels each, at Y 1380 ... 2340 twips: the first
# line's place gives the window's top (its top frame may lie above the client area).
first=$(dark_rows $((sx + 100)) $((sy0 + 70)) $((sy0 + 180)) | head -1)
[ -n "$first" ] || fail "no staff line in the staff window"
sy=$((first + 1 - 92))
near "$sy" "$sy_expected" 1 || fail "staff window top at $sy, expected $sy_expected"
check "staff window at $sx,$sy (expected $sx_expected,$sy_expected), 312 pixels wide, white, framed"
# Down the staff at two places: five dark runs of 1 to 3 rows, each within a
# pixel of its line's row, and nothing else.
for x in 100 230; do
  runs=$(dark_rows $((sx + x)) $((sy + 70)) $((sy + 180)) |
    awk 'NR == 1 || $1 != p + 1 {if (NR > 1) print s, p; s = $1} {p = $1} END {if (NR) print s, p}')
  [ "$(wc -l <<<"$runs")" -eq 5 ] || fail "$(wc -l <<<"$runs") dark runs down the staff at x=$x px, not 5: $(tr '\n' ';' <<<"$runs")"
  i=0
  for y in 1380 1620 1860 2100 2340; do
    read -r from to < <(sed -n "$((i + 1))p" <<<"$runs")
    near "$from" $((sy + y / 15 - 1)) 1 && [ $((to - from)) -le 2 ] ||
      fail "staff line $i at x=$x px on rows $from..$to, expected $((sy + y / 15 - 1))..$((sy + y / 15))"
    i=$((i + 1))
  done
done
check "five staff lines at Y 1380, 1620, 1860, 2100, 2340 twips, nothing else across the staff"

# --- The note: its head is the black disc 2325..2595 twips across. Rows where
# the head's centre column is dark but the lines' column beside it is white
# belong to the head alone.
tops=(640 780 900 1040 1140 1280 1380 1520 1620 1760 1860 1960 2100 2200 2340 2440 2580 2680 2820 2920 3060)
letters=(D C B A G F E D C B A G F E D C B A G F E)
ledgers=("0 1" "0 1" "1" "1" "" "" "" "" "" "" "" "" "" "" "" "2" "2" "2 3" "2 3" "2 3 4" "2 3 4")
ledger_y=(900 1140 2580 2820 3060)
head_x=$((sx + 164))
lines_x=$((sx + 135))
head_rows=$(paste <(column "$head_x" $((sy + 30)) 190) <(column "$lines_x" $((sy + 30)) 190) |
  awk -v y=$((sy + 30)) '$1 < 128 && $2 >= 128 {print y + NR - 1}')
[ -n "$head_rows" ] || fail "no note head on the staff"
head_top=$(head -1 <<<"$head_rows")
head_bottom=$(tail -1 <<<"$head_rows")
[ $((head_bottom - head_top)) -ge 10 ] && [ $((head_bottom - head_top)) -le 17 ] ||
  fail "the note head spans rows $head_top..$head_bottom, not one head of 240 twips"
entry=$(awk -v c="$(((head_top + head_bottom) / 2))" -v sy="$sy" -v tops="${tops[*]}" 'BEGIN {
  n = split(tops, t, " "); best = -1
  for (i = 1; i <= n; i++) {
    d = c - (sy + (t[i] + 120) / 15); if (d < 0) d = -d
    if (best < 0 || d < bestd) {best = i - 1; bestd = d}
  }
  print (bestd <= 2.5 ? best : -1)
}')
[ "$entry" -ge 0 ] || fail "note head centre at row $(((head_top + head_bottom) / 2)) is at no staff position"
top=${tops[$entry]}
check "note head at StaffTop $top twips: entry $((entry + 1)), letter ${letters[$entry]}"
# Across, on the head's row nearest its centre: black from 2325 to 2595 twips.
y=$(awk -v c=$((sy + (top + 120) / 15)) '{d = $1 - c; if (d < 0) d = -d} NR == 1 || d < best {best = d; r = $1} END {print r}' <<<"$head_rows")
read -r head_left head_right < <(grey $((sx + 148)) "$y" 32 1 |
  awk -v x=$((sx + 148)) '$1 < 128 {if (!f) f = x + NR - 1; l = x + NR - 1} END {print f, l}')
near "$head_left" $((sx + 155)) 1 && near "$head_right" $((sx + 172)) 1 ||
  fail "note head spans x $head_left..$head_right on row $y, expected $((sx + 155))..$((sx + 172))"
check "note head black from x=$head_left to $head_right (2325..2595 twips)"

# Ledger lines: exactly those of the entry, in the lines' column.
for i in 0 1 2 3 4; do
  y=$((sy + ledger_y[i] / 15))
  shown=no
  [ -n "$(dark_rows "$lines_x" $((y - 2)) $((y + 1)))" ] && shown=yes
  wanted=no
  [[ " ${ledgers[$entry]} " == *" $i "* ]] && wanted=yes
  [ "$shown" = "$wanted" ] || fail "ledger line $i (Y ${ledger_y[i]}) shown: $shown, expected $wanted for StaffTop $top"
done
check "ledger lines shown: ${ledgers[$entry]:-none}"

# The stem, up on the right of the head: from StaffTop - 530 to StaffTop + 100.
stem_y=$((sy + (top - 500) / 15))
missing=$(paste <(column $((sx + 169)) "$stem_y" 38) <(column $((sx + 170)) "$stem_y" 38) \
  <(column $((sx + 171)) "$stem_y" 38) <(column $((sx + 172)) "$stem_y" 38) |
  awk '$1 >= 128 && $2 >= 128 && $3 >= 128 && $4 >= 128 {m++} END {print m + 0}')
[ "$missing" -eq 0 ] || fail "the stem is missing on $missing rows above the head"
check "stem from StaffTop - 530 to StaffTop + 100"

# Nothing else: no "Please Try Again" (red) and no letter beside the staff.
red=$(rgb $((sx + 97)) $((sy + 220)) 148 23 | awk '$1 > 178 && $2 < 77 && $3 < 77 {n++} END {print n + 0}')
[ "$red" -eq 0 ] || fail "\"Please Try Again\" shows at start-up"
letter=$(grey $((sx + 282)) $((sy + 20)) 23 200 | awk '$1 < 100 {n++} END {print n + 0}')
[ "$letter" -eq 0 ] || fail "a letter shows beside the staff at start-up"
check "no \"Please Try Again\", no letter beside the staff"

# --- The answer buttons C D E F G A B: Top 3750, Left 495 + 540 x index, 510 x 495.
for i in 0 1 2 3 4 5 6; do
  bx=$((sx + (495 + 540 * i) / 15))
  by=$((sy + 250))
  top_edge=$(column $((bx + 17)) $((by - 6)) 11 | awk -v y=$((by - 6)) '$1 < 230 {print y + NR - 1; exit}')
  [ -n "$top_edge" ] && near "$top_edge" "$by" 1 || fail "answer button $i: no top edge at row $by (found ${top_edge:-none})"
  left_edge=$(grey $((bx - 2)) $((by + 16)) 6 1 | awk -v x=$((bx - 2)) '$1 < 230 {print x + NR - 1; exit}')
  [ -n "$left_edge" ] && near "$left_edge" "$bx" 1 || fail "answer button $i: no left edge at x=$bx (found ${left_edge:-none})"
  caption=$(grey $((bx + 6)) $((by + 6)) 22 21 | awk '$1 < 100 {n++} END {print n + 0}')
  [ "$caption" -gt 20 ] || fail "answer button $i shows no caption"
done
check "seven answer buttons with captions at Top 3750, Left 495 + 540 x index twips"

# --- Esc in the staff window ends the program at once, with exit status 0.
xdotool mousemove $((sx + 20)) $((sy + 200)) click 1
sleep 0.3
kill -0 "$app" 2>/dev/null || fail "the program ended on a click in the staff window"
started=$(date +%s%N)
xdotool key Escape
for _ in $(seq 500); do kill -0 "$app" 2>/dev/null || break; sleep 0.01; done
ended=$(date +%s%N)
kill -0 "$app" 2>/dev/null && fail "the program still runs 5 s after Esc"
status=0
wait "$app" || status=$?
app=""
ms=$(((ended - started) / 1000000))
[ "$status" -eq 0 ] || fail "the program ended with status $status after Esc"
[ "$ms" -lt 2000 ] || fail "the program took $ms ms to end after Esc"
check "Esc ended the program in $ms ms with exit status 0"

echo "startup screen: OK"
