#!/usr/bin/env bash
# The menus by keyboard alone, as a screen reader meets them: F10 opens the
# first menu, Alt pressed alone takes the keyboard to the menu bar (Down then
# opens the menu), Alt with a title's letter opens that menu, and an item's
# letter runs it. The open menus and the windows
# that come are read through the accessibility bus, with the captions as the
# user reads them (no '&' of the access keys in them).
# Usage: menu_keys.sh path/to/fretlark
set -euo pipefail

program=${1:?path to the fretlark program}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

make_program_dir "$program" Snd=1
start_xvfb
start_accessibility
start_program
find_staff_window
click_staff_window # the keyboard focus in the program, on no menu

menus_now() { reader menus 2>/dev/null || true; }
# Waits until an open menu's items are exactly the given line.
expect_menu() { # items joined by |, what was pressed
  local seen=""
  for _ in $(seq 30); do
    seen=$(menus_now)
    grep -qxF -- "$1" <<<"$seen" && return 0
    sleep 0.1
  done
  fail "after $2 the open menus are: ${seen:-none}; expected $1"
}
expect_no_menu() { # what was pressed
  for _ in $(seq 30); do
    [ -z "$(menus_now)" ] && return 0
    sleep 0.1
  done
  fail "a menu is still open after $1: $(menus_now)"
}
expect_window() { # accessible name, what was pressed
  for _ in $(seq 30); do
    reader has "$1" && return 0
    sleep 0.1
  done
  fail "no \"$1\" after $2"
}
# Esc closes the menu and a second one leaves the menu bar: a third would
# reach the staff window and end the program.
close_menus() {
  xdotool key Escape Escape
  expect_no_menu "Escape"
  kill -0 "$app" 2>/dev/null || fail "the program ended on Escape from a menu"
}

fret_board="Studys|Show Note Names + Flats|Show Note Names + Sharps|Show Major Note Names|Hide Fret Board"
xdotool key F10
expect_menu "$fret_board" F10
check "F10 opens \"Fret Board\": $fret_board"
xdotool key Right Right
expect_menu "Select Device|Select Instrument|Sound On\\Off|All Notes Off" "F10, Right, Right"
close_menus

xdotool key alt
sleep 0.3
[ -z "$(menus_now)" ] || fail "Alt alone opened a menu: $(menus_now)"
xdotool key Down
expect_menu "$fret_board" "Alt alone, then Down"
close_menus
check "Alt alone takes the keyboard to the menu bar; Down opens the first menu"

# Alt+letter of each title; Alt+F's "Studys" by its letter opens the submenu.
xdotool key alt+f
sleep 0.3
xdotool key s
expect_menu "Guess Notes|Uncover  Notes|Name the Position|Find by Ear|Exact Position in Guess Notes" "Alt+F, S"
close_menus
xdotool key alt+o
expect_menu "Show Progress Timer |Hide Progress Timer|Progress…|Play to Answer…|Practise by Memory|Instrument…|Language…|Note Names" "Alt+O"
close_menus
check "Alt+F, S opens \"Studys\"; Alt+O opens \"Options\""

# An item's letter runs it.
xdotool key alt+o
sleep 0.3
xdotool key p
expect_no_menu "Alt+O, P"
expect_window "Trend over days" "Alt+O, P (Progress)"
xdotool key alt+h
sleep 0.3
xdotool key g
expect_window "Fretlark Guide" "Alt+H, G (Help, Guide)"
check "Alt+O, P shows the Progress window; Alt+H, G the guide"

echo "menu keys: OK"
