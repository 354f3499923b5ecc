#!/usr/bin/env bash
# Start-up under a real X server: the main window stands centred on the screen
# at its designed size, the staff window centred inside it shows the staff,
# one note with exactly its ledger lines and its stem, and the answer buttons;
# Esc ends the program at once with exit status 0.
# Usage: startup_screen.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1 # sound off
start_xvfb
start_program

# --- The main window: centred on the screen, client area 10080 x 6300 twips.
screenshot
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
# in the client area, with the main window's outer size W x H in twips, and
# never above the client area (without a window manager H has no frame).
sx_expected=$(awk -v w="$ww" -v c="$cx" 'BEGIN {printf "%.1f", c + (w * 15 - 4850) / 30}')
sy_expected=$(awk -v h="$wh" -v c="$cy" 'BEGIN {t = (h * 15 - 6720) / 30; if (t < 0) t = 0; printf "%.1f", c + t}')
sy0=${sy_expected%.*}
find_staff_window
near "$sx" "$sx_expected" 1 || fail "staff window left at $sx, expected $sx_expected"
[ "$(dark_rows $((sx + 311)) $((sy0 + 100)) $((sy0 + 260)) | wc -l)" -eq 161 ] ||
  fail "no right frame line at x=$((sx + 311)): the staff window is not 4680 twips wide"
[ "$(pixel "$sx" $((sy0 + 200)))" = FFFFFF ] || fail "the staff window's background is not white"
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
ledgers=("0 1" "0 1" "1" "1" "" "" "" "" "" "" "" "" "" "" "" "2" "2" "2 3" "2 3" "2 3 4" "2 3 4")
ledger_y=(900 1140 2580 2820 3060)
lines_x=$((sx + 135))
read_note
head_rows=$note_rows
top=$staff_top
check "note head at StaffTop $top twips: entry $((entry + 1)), letter $letter"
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
red=$(try_again_pixels)
[ "$red" -eq 0 ] || fail "\"Please Try Again\" shows at start-up"
letter=$(grey $((sx + 282)) $((sy + 20)) 23 200 | awk '$1 < 100 {n++} END {print n + 0}')
[ "$letter" -eq 0 ] || fail "a letter shows beside the staff at start-up"
check "no \"Please Try Again\", no letter beside the staff"

# --- The answer buttons C D E F G A B: Top 3750, Left 495 + 540 x index, 510 x 495.
for i in 0 1 2 3 4 5 6; do
  bx=$(button_left "$i")
  by=$((sy + 250))
  top_edge=$(column $((bx + 17)) $((by - 6)) 11 | awk -v y=$((by - 6)) '$1 < 230 {print y + NR - 1; exit}')
  [ -n "$top_edge" ] && near "$top_edge" "$by" 1 || fail "answer button $i: no top edge at row $by (found ${top_edge:-none})"
  left_edge=$(grey $((bx - 2)) $((by + 16)) 6 1 | awk -v x=$((bx - 2)) '$1 < 230 {print x + NR - 1; exit}')
  [ -n "$left_edge" ] && near "$left_edge" "$bx" 1 || fail "answer button $i: no left edge at x=$bx (found ${left_edge:-none})"
  caption=$(caption_pixels "$i")
  [ "$caption" -gt 20 ] || fail "answer button $i shows no caption"
done
check "seven answer buttons with captions at Top 3750, Left 495 + 540 x index twips"

# --- Esc in the staff window ends the program at once, with exit status 0.
click_staff_window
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
