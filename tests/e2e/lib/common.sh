# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables set here are read by the scripts
# Shared mechanics of the end-to-end scripts: a scratch directory and the
# processes of the test, ended by their PIDs on exit; an X server of our own;
# a private program directory; the program's main window; screenshots read as
# raw bytes; and the places of the staff window and the fretboard on screen.
#
# Sourced by each script after `set -euo pipefail`. Sourcing makes $work and
# sets the EXIT trap.

work=$(mktemp -d)
app=""     # the program, while it runs
xvfb=""    # our X server
helpers=() # further processes of ours, in the order they started

# --- Processes, always by PID.

stop() { # pid: ends a process of ours and collects it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
stop_at_exit() { helpers+=("$1"); } # pid: a process to end with the test
stop_all() {
  local i
  stop "$app"
  for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do stop "${helpers[i]}"; done
  stop_jack_server
  stop "$xvfb"
  rm -rf "$work"
}
trap stop_all EXIT

# The program's log goes with a failure; a script that has more to show
# defines more_on_failure.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log" >&2
  if declare -F more_on_failure >/dev/null; then more_on_failure >&2 || true; fi
  exit 1
}
check() { echo "ok: $*"; }
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}
require_tools Xvfb xdotool xdpyinfo import convert od

# A program directory of its own, so the user's settings stay untouched: the
# program, its instrument list, and a Setup.ini of the given lines.
make_program_dir() { # program, setting lines (e.g. Snd=1)
  cp "$1" "$work/fretlark"
  cp "$(dirname "$1")/genmidi.txt" "$work/" 2>/dev/null || true
  shift
  {
    printf '[TonewellSetup]\n'
    printf '%s\n' "$@"
  } >"$work/Setup.ini"
}

# An X server of our own on a display it picks itself (-displayfd): no guess
# of a free number that another server, perhaps one we cannot see, may hold.
# -noreset: by default the server resets when its last client leaves, and a
# client connecting in that moment (the program, right after xdotool) is
# dropped with "could not connect to display".
# Sets DISPLAY and the screen size sw x sh.
start_xvfb() { # [WxHxDEPTH], 1280x1024x24 unless given
  local number=""
  # Made here: the server's shell opens it only when it gets to run, which on
  # a loaded machine can be after the first look for the number.
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    number=$(tr -dc 0-9 <"$work/display")
    [ -n "$number" ] && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb" 2>/dev/null || fail "the X server ended at start"
    sleep 0.1
  done
  [ -n "$number" ] || fail "the X server named no display"
  export DISPLAY=":$number"
  read -r sw sh < <(xdotool getdisplaygeometry)
  echo "X display $DISPLAY, ${sw}x$sh"
}

# --- The program.

# Starts the program in its directory and waits for its main window: the
# largest top-level window named Fretlark. Sets main, its position wx, wy and
# outer size ww x wh, and cx, cy: the client area's top left, 420 pixels
# (6300 twips) high under the menu bar.
start_program() {
  (cd "$work" && JACK_NO_START_SERVER=1 QT_QPA_PLATFORM=xcb exec ./fretlark >"$work/log" 2>&1) &
  app=$!
  local w size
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
  read -r wx wy ww wh < <(xdotool getwindowgeometry "$main" |
    awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {split($2, s, "x"); print x, y, s[1], s[2]}')
  cx=$wx cy=$((wy + wh - 420))
}
stop_program() {
  stop "$app"
  app=""
}

click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.4
}
# The "Fret Board" menu, then keys: item n of the menu is n times Down.
menu_keys() {
  click_at $((wx + 40)) $((wy + 8))
  xdotool key "$@"
}

# --- Pixels. A screenshot is kept as a PNG and as raw bytes: grey by rows,
# grey by columns, and RGB, so that each look-up is one small read.
screenshot() {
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
pixel() { rgb "$1" "$2" 1 1 | awk '{printf "%02X%02X%02X", $1, $2, $3}'; } # x y: RRGGBB
# Rows from y0 to y1 where column x is dark.
dark_rows() { column "$1" "$2" $(($3 - $2 + 1)) | awk -v y="$2" '$1 < 128 {print y + NR - 1}'; }
# Red pixels (the "Please Try Again" text) in a box: x y width height.
red_pixels() { rgb "$@" | awk '$1 > 178 && $2 < 77 && $3 < 77 {n++} END {print n + 0}'; }
near() { # a b tolerance: |a - b| <= tolerance
  awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {d = a - b; exit !(d <= t && -d <= t)}'
}
tpx() { echo $((($1 + 7) / 15)); } # twips to pixels, rounded

# --- The accessibility bus: a session bus of our own, the AT-SPI bus it
# hands out, and Qt's bridge on for the program; reader runs the small
# screen reader (lib/screen_reader.py) with the system's Python, which has pyatspi.
start_accessibility() {
  require_tools dbus-daemon
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || fail "at-spi-bus-launcher is not installed"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
  stop_at_exit $!
  for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  stop_at_exit $!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}
reader_script="$(dirname "${BASH_SOURCE[0]}")/screen_reader.py"
reader() { /usr/bin/python3 "$reader_script" "$@"; }
# The reader's event listener in the background; $! is the listener itself,
# so the test ends it by its PID.
start_reader_listener() { # file for its events
  /usr/bin/python3 "$reader_script" listen >"$1" 2>"$work/listener.log" &
  stop_at_exit $!
}

# --- The staff window: Left (W - 4680 - 170) / 2, Top (H - 4350 - 2370) / 2
# twips in the client area, with W x H the main window's outer size in twips
# (the top no higher than the client area's). It is found by its frame, black
# lines 1 pixel inside its left and right edges, and its first staff line
# (Y 1380 twips), which gives its top. Sets sx, sy.
find_staff_window() {
  local x0=$((cx + (ww * 15 - 4850) / 30)) y0=$((cy + (wh * 15 - 6720) / 30)) x first
  sx=""
  for _ in $(seq 30); do
    screenshot
    for x in $(seq $((x0 - 2)) $((x0 + 3))); do
      [ "$(dark_rows "$x" $((y0 + 100)) $((y0 + 260)) | wc -l)" -eq 161 ] && sx=$((x - 1)) && break
    done
    [ -n "$sx" ] && break
    sleep 0.3
  done
  [ -n "$sx" ] || fail "no staff window frame near x=$x0"
  first=$(dark_rows $((sx + 100)) $((y0 + 70)) $((y0 + 180)) | head -1)
  [ -n "$first" ] || fail "no staff line in the staff window"
  sy=$((first + 1 - 92))
}
click_staff_window() { click_at $((sx + 20)) $((sy + 200)); } # on a blank part of it

# The staff positions: StaffTop in twips, letter and MIDI note of each.
tops=(640 780 900 1040 1140 1280 1380 1520 1620 1760 1860 1960 2100 2200 2340 2440 2580 2680 2820 2920 3060)
letters=(D C B A G F E D C B A G F E D C B A G F E)
midi=(74 72 71 69 67 65 64 62 60 59 57 55 53 52 50 48 47 45 43 41 40)
# The staff note: the head's rows are those where its centre column (2460
# twips) is dark and the column of the lines beside it (2025 twips) is white;
# the centre of those rows is 120 twips below the note's StaffTop. Sets
# note_rows (the head's rows), entry (its staff position), letter, staff_top
# and note (its MIDI number).
note_head_rows() {
  note_rows=$(paste <(column $((sx + 164)) $((sy + 30)) 190) <(column $((sx + 135)) $((sy + 30)) 190) |
    awk -v y=$((sy + 30)) '$1 < 128 && $2 >= 128 {print y + NR - 1}')
}
read_note() {
  local top bottom
  note_head_rows
  [ -n "$note_rows" ] || fail "no note head on the staff"
  top=$(head -1 <<<"$note_rows")
  bottom=$(tail -1 <<<"$note_rows")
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
  note=${midi[$entry]}
}
# read_note once a note head shows: on a loaded machine the program may not
# have painted the staff note yet when its window is up.
read_shown_note() {
  for _ in $(seq 30); do
    screenshot
    note_head_rows
    [ -n "$note_rows" ] && break
    sleep 0.2
  done
  read_note
}
# Red pixels of the "Please Try Again" label under the staff.
try_again_pixels() { red_pixels $((sx + 97)) $((sy + 220)) 148 23; }

# The answer buttons C D E F G A B: Left 495 + 540 x index, Top 3750 (250
# pixels), 510 x 495 twips.
buttons=(C D E F G A B)
button_left() { echo $((sx + (495 + 540 * $1) / 15)); } # index
# A click in the middle of a letter's answer button.
click_answer() { # letter
  local i
  for i in 0 1 2 3 4 5 6; do
    [ "${buttons[$i]}" = "$1" ] && click_at $((sx + (495 + 540 * i + 255) / 15)) $((sy + (3750 + 247) / 15))
  done
  return 0
}
# Dark pixels of a button's caption.
caption_pixels() { # index
  grey $(($(button_left "$1") + 6)) $((sy + 256)) 22 21 | awk '$1 < 100 {n++} END {print n + 0}'
}

# --- The fretboard window, the only dark red area on screen.
fretboard_box() { # its bounding box in the last screenshot: WxH+X+Y
  convert "$work/shot.png" -fill black +opaque 'srgb(128,0,0)' -fill white \
    -opaque 'srgb(128,0,0)' -format '%@' info: 2>/dev/null
}
# Sets its size fw x fh and place fx, fy, and bx, by: the board's top left,
# 45, 180 twips into the window.
locate_fretboard() {
  local box
  box=$(fretboard_box)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no fretboard on screen ($box)"
  fw=${BASH_REMATCH[1]} fh=${BASH_REMATCH[2]} fx=${BASH_REMATCH[3]} fy=${BASH_REMATCH[4]}
  bx=$((fx + 3)) by=$((fy + 12))
}
# Screen pixel of a point on the board (twips).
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
# The colour at each marker's centre: "left top r g b" lines, in the order
# of markers.
marker_colours() {
  rgb "$bx" "$by" 650 125 | awk -v w=650 -v markers="${markers[*]}" '
    {c[NR] = $1 " " $2 " " $3}
    END {
      n = split(markers, m, " ")
      for (i = 1; i < n; i += 2) {
        x = int((m[i] + 120 + 7) / 15); y = int((m[i + 1] + 112 + 7) / 15)
        print m[i], m[i + 1], c[y * w + x + 1]
      }
    }'
}

# --- JACK: a server of our own (dummy backend, a unique name), and a client,
# $listener, that prints the MIDI it receives to $work/midi.
jack_server="" # its PID while it runs

# Starts the server and waits until a client gets in.
start_jack_server() {
  export JACK_NO_START_SERVER=1
  export JACK_DEFAULT_SERVER="fretlark-e2e-$$-$RANDOM"
  # jackd does not guard its writes to the sockets of clients that went
  # away: at the stop, such a write would end it by SIGPIPE before it gave
  # its slot in JACK's table of servers back. An ignored signal stays ignored.
  (trap '' PIPE && exec jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256) \
    >"$work/jackd.log" 2>&1 &
  jack_server=$!
  for _ in $(seq 300); do
    jack_lsp >/dev/null 2>&1 && return 0
    kill -0 "$jack_server" 2>/dev/null || break
    sleep 0.1
  done
  fail "jackd did not start: $(cat "$work/jackd.log")"
}

# Ends the server with SIGTERM alone and waits for it: a SIGKILL would keep
# its slot in JACK's table of eight servers, and perhaps the lock of JACK's
# metadata database, from every later server on the machine.
stop_jack_server() {
  [ -n "$jack_server" ] || return 0
  kill "$jack_server" 2>/dev/null || true
  for _ in $(seq 600); do kill -0 "$jack_server" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$jack_server" 2>/dev/null; then
    echo "jackd $JACK_DEFAULT_SERVER still runs 60 s after SIGTERM; it is left running" >&2
  else
    wait "$jack_server" 2>/dev/null || true
  fi
  jack_server=""
}

start_jack_listener() {
  start_jack_server
  listener="fretlark-listener"
  stdbuf -oL jack_midi_dump -a "$listener" >"$work/midi" 2>"$work/receiver.log" &
  stop_at_exit $!
  for _ in $(seq 50); do jack_lsp 2>/dev/null | grep -qx "$listener:input" && break; sleep 0.1; done
  jack_lsp 2>/dev/null | grep -qx "$listener:input" || fail "the JACK MIDI client did not start"
}
