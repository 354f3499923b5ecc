#!/usr/bin/env bash
# A real uncover session under an X server: "Uncover  Notes" is chosen from the
# menu, the fretboard comes back below the staff window with all 48 markers,
# and for three turns the note on the staff is read (its head's height gives
# the letter), the letter shows beside it, and a click on a matching position
# replaces that position's marker by its name while every other marker stays.
# Usage: uncover_session.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1 # sound off
start_xvfb
start_program

# Pure blue pixels (the markers' fill) in a box.
blue_count() { rgb "$@" | awk '$1 < 50 && $2 < 50 && $3 > 200 {n++} END {print n + 0}'; }

# --- The staff window, found at start-up by its frame and its first staff line.
find_staff_window
check "staff window at $sx,$sy"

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
click_staff_window
menu_keys Down Right Down Return

# The fretboard window is the only dark red area: 9885 x 2205 twips at
# Left (W - 9885 - 170) / 2, Top (H - 2205 + 2900) / 2 of the client area, and
# never less than 7.5 twips below the shortened staff window (3700 twips).
# It is closed for 1.5 s first; the letter beside the staff shows with the
# first turn.
for _ in $(seq 40); do
  sleep 0.3
  screenshot
  [[ "$(fretboard_box)" =~ ^659x147 ]] && [ "$(letter_rows | wc -l)" -gt 15 ] && break
done
locate_fretboard
[ "$fw" -eq "$(tpx 9885)" ] && [ "$fh" -eq "$(tpx 2205)" ] || fail "fretboard window is ${fw}x$fh pixels, not 659x147"
near "$fx" "$(awk -v x="$wx" -v w="$ww" 'BEGIN {print x + (w * 15 - 10055) / 30}')" 1 &&
  near "$fy" "$(awk -v y=$((wy + wh - 420)) -v h="$wh" -v s="$sy" 'BEGIN {
    t = y + (h * 15 + 695) / 30; b = s + 3707.5 / 15; print (t > b ? t : b)}')" 1 ||
  fail "fretboard window at $fx,$fy, not below the staff window"
check "fretboard window ${fw}x$fh at $fx,$fy, below the staff window"

# The markers blue at their centres, as "left top" lines.
blue_markers() { marker_colours | awk '$3 < 50 && $4 < 50 && $5 > 200 {print $1, $2}'; }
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
    screenshot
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
