#!/usr/bin/env bash
# Playing to answer over a real JACK server (`jackd -d dummy`): a client of
# the test, the note player, sends MIDI note-ons from its port, then plays
# guitar notes rendered offline into the program's capture port. A wrong note
# shows "Please Try Again", the staff note itself the next note; a MIDI
# guitar's string channel uncovers its exact position. When the
# server stops under the input, the program carries on and a click answers.
# Usage: play_to_answer.sh path/to/fretlark path/to/jack_note_player
set -euo pipefail

program=${1:?path to the fretlark program}
player=${2:?path to the note player}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools jackd jack_lsp jack_connect jack_disconnect
more_on_failure() {
  [ -s "$work/player.log" ] && sed 's/^/  player: /' "$work/player.log"
  [ -s "$work/jackd.log" ] && sed 's/^/  jackd: /' "$work/jackd.log" | tail -20
}

start_jack_server

# The note player reads its commands from a pipe kept open on descriptor 4.
mkfifo "$work/play"
"$player" <"$work/play" >"$work/player.out" 2>"$work/player.log" &
player_pid=$!
stop_at_exit "$player_pid"
exec 4>"$work/play"
for _ in $(seq 100); do grep -q ready "$work/player.out" && break; sleep 0.1; done
grep -q ready "$work/player.out" || fail "the note player did not start"
check "JACK server $JACK_DEFAULT_SERVER with the note player's ports player:keys and player:guitar"

played() { grep -c '^played' "$work/player.out" || true; }
play() { # a command for the note player; returns once it is played
  local before
  before=$(played)
  echo "$*" >&4
  # A loaded server runs its cycles late: a note takes as long as it takes,
  # and the player itself says when its sound stopped moving on.
  while [ "$(played)" -le "$before" ]; do
    grep -q '^stalled' "$work/player.out" &&
      fail "the note player stalled on \"$*\": $(grep '^stalled' "$work/player.out" | tail -1)"
    kill -0 "$player_pid" 2>/dev/null || fail "the note player ended on \"$*\""
    sleep 0.1
  done
}
# The cycles the server has missed since the player started.
xruns() {
  play xruns
  grep '^played' "$work/player.out" | tail -1 | cut -d' ' -f2
}
hex() { printf '%02X' "$1"; }
# Ends the program and waits until the server has let its clients go: a
# program slow to end is killed, and the ports of its clients stay listed a
# while, where the next program's capture port would be looked for.
stop_program_and_clients() {
  stop_program
  for _ in $(seq 100); do
    jack_lsp 2>/dev/null | grep -qi '^fretlark' || return 0
    sleep 0.1
  done
  fail "the ended program's ports stay: $(jack_lsp | grep -i '^fretlark' | tr '\n' ' ')"
}

# The player's guitar into the program's capture port (the input port the
# microphone's sound enters, no other port of the program), in place of the
# system's capture; sets $capture.
connect_guitar() {
  capture=""
  for _ in $(seq 30); do
    capture=$(jack_lsp | grep -i '^fretlark[^:]*:inport' | head -1 || true)
    [ -n "$capture" ] && break
    sleep 0.1
  done
  [ -n "$capture" ] || fail "the program has no capture port: $(jack_lsp | tr '\n' ' ')"
  jack_disconnect system:capture_1 "$capture" 2>/dev/null || true
  jack_connect player:guitar "$capture"
}

try_again_shown() {
  for _ in $(seq 20); do
    screenshot
    [ "$(try_again_pixels)" -gt 20 ] && return 0
    sleep 0.2
  done
  return 1
}
# A note moved is the answer taken. (Not "Please Try Again" gone as well: a
# cycle the loaded server misses is a click in a ringing note, which may be
# heard as another attack and judged against the next note.)
next_note_shown() {
  local old=$staff_top
  for _ in $(seq 20); do
    screenshot
    note_head_rows
    if [ -n "$note_rows" ]; then
      read_note
      [ "$staff_top" != "$old" ] && return 0
    fi
    sleep 0.2
  done
  staff_top=$old
  return 1
}
# Plays until `shown` sees the answer taken. A cycle the loaded server misses
# can lose the MIDI the player wrote in it, or cut a gap into a note that
# breaks it up for the pitch detection: while the answer is not seen and the
# server missed a cycle since, the note goes again, as a guitarist would play
# it again. Played more than once, it may also answer what follows; the
# checks here allow for that.
play_until() { # shown (a function), then player commands separated by ";"
  local shown=$1 missed command
  shift
  local -a commands
  IFS=';' read -ra commands <<<"$*"
  # Three times at most: each look for the answer takes seconds of screenshots,
  # and a failure should say what failed before the test's time is up.
  for _ in 1 2 3; do
    missed=$(xruns)
    for command in "${commands[@]}"; do
      # shellcheck disable=SC2086 # a command's words
      play $command
    done
    "$shown" && return 0
    [ "$(xruns)" -gt "$missed" ] || return 1
    echo "the server missed a cycle while \"$*\" played: again"
  done
  return 1
}

start_xvfb

# --- MIDI: the stored port is listened to from the start.
make_program_dir "$program" Snd=1 ListenMode=2 ListenMidiPort=player:keys
start_program
find_staff_window
read_shown_note
play_until try_again_shown "midi 90 $(hex $((note + 1))) 64; midi 80 $(hex $((note + 1))) 0" ||
  fail "no \"Please Try Again\" after MIDI note $((note + 1)) against $note"
check "a MIDI note a semitone above the staff note $note shows \"Please Try Again\""
play_until next_note_shown "midi 90 $(hex "$note") 64; midi 80 $(hex "$note") 0" ||
  fail "the note at $staff_top twips stays after MIDI note $note"
check "the staff note as a MIDI note-on brings the next note"
stop_program_and_clients

# --- A MIDI guitar in per-string mode: in Uncover Notes a note-on on a
# string's channel (1 the high E string ... 6 the low E) uncovers that exact
# position, although a lower fret of another string sounds the same pitch and
# would be the one taken without the string.
make_program_dir "$program" Snd=1 ListenMode=2 ListenMidiPort=player:keys ListenPerString=1
start_program
find_staff_window
click_staff_window
menu_keys Down Right Down Return # "Fret Board" > "Studys" > "Uncover  Notes"
blue_count() { rgb "$@" | awk '$1 < 50 && $2 < 50 && $3 > 200 {n++} END {print n + 0}'; }
# The fretboard comes back after 1.5 s, and the first turn's letter shows
# beside the staff (its label 4230 twips from the window's left).
letter_shown() { [ "$(grey $((sx + 282)) $((sy + 20)) 23 220 | awk '$1 < 128 {n++} END {print n + 0}')" -gt 15 ]; }
for _ in $(seq 40); do
  sleep 0.3
  screenshot
  [[ "$(fretboard_box)" =~ ^659x147 ]] && letter_shown && break
done
locate_fretboard
read_note
# For each letter: the string row, the MIDI note, the marker asked (left top)
# and the lower-fret marker of the same pitch that must stay covered.
declare -A exact=(
  [E]="1 64 4000 420 40 135" [F]="1 65 4785 420 660 135" [G]="1 67 6270 420 2355 135"
  [A]="3 57 5535 960 1515 675" [B]="2 59 3255 690 40 405" [C]="2 60 4000 690 660 405"
  [D]="2 62 5535 690 2355 405"
)
read -r row pitch left top lower_left lower_top <<<"${exact[$letter]}"
marker_shown() { [ "$(blue_count "$(board_x "$1")" "$(board_y "$2")" 16 15)" -gt 100 ]; }
marker_shown "$left" "$top" && marker_shown "$lower_left" "$lower_top" ||
  fail "the markers of $letter at $left,$top and $lower_left,$lower_top are not both shown"
marker_uncovered() {
  for _ in $(seq 20); do
    screenshot
    marker_shown "$left" "$top" || return 0
    sleep 0.2
  done
  return 1
}
play_until marker_uncovered "midi $(hex $((0x90 + row))) $(hex "$pitch") 64; midi $(hex $((0x80 + row))) $(hex "$pitch") 0" ||
  fail "MIDI note $pitch on string $((row + 1)) left the marker at $left,$top covered"
marker_shown "$lower_left" "$lower_top" ||
  fail "MIDI note $pitch on string $((row + 1)) uncovered the lower position at $lower_left,$lower_top"
check "Uncover Notes: $letter as MIDI note $pitch on string $((row + 1))'s channel uncovers that position, not the lower one of the same pitch"
stop_program_and_clients

# --- The microphone: the player's guitar feeds the program's capture port.
make_program_dir "$program" Snd=1 ListenMode=1 "ListenAudioDevice=JACK: system"
start_program
find_staff_window
connect_guitar
read_shown_note
asked=$note
play_until next_note_shown "audio $note 1.0" ||
  fail "the note at $staff_top twips stays after a guitar note $asked into $capture"
check "the staff note $asked played on the guitar into $capture brings the next note"
# Past the echo of the program's silent note; a whole tone off is no harmonic of anything asked.
sleep 0.5
wrong=$((note > 45 ? note - 2 : note + 2))
play_until try_again_shown "audio $wrong 1.0" ||
  fail "no \"Please Try Again\" after a guitar note $wrong against $note"
check "a guitar note $wrong against the staff note $note shows \"Please Try Again\""

# --- A phrase at a normal pace: each staff note played as soon as it shows,
# the notes before it still ringing, answers a run of notes in a row. (Sound
# is off here, Snd=1: with it on, each new staff note sounds as it is shown,
# and the same note played at once is taken for the program's own until that
# note ends, which on a loaded machine comes late.)
stop_program_and_clients
make_program_dir "$program" Snd=1 ListenMode=1 "ListenAudioDevice=JACK: system"
start_program
find_staff_window
connect_guitar
read_shown_note
run=""
again=0
for _ in $(seq 6); do
  asked=$note
  # A note the listener missed under the last one's ringing is played again,
  # as a guitarist would; how often it happens is the pitch benchmark's
  # figure, and a note missed twice fails.
  if ! play_until next_note_shown "ring $note 0.7"; then
    echo "the note $asked of the phrase was not taken: played again"
    again=$((again + 1))
    play_until next_note_shown "ring $note 0.7" ||
      fail "the note at $staff_top twips stays after the note $asked of a phrase, played twice, into $capture"
  fi
  run="$run $asked"
done
play damp
check "a phrase of ringing notes,$run, answered six staff notes in a row ($again played again)"

# --- The server stops under the open input: the program carries on, and clicks answer.
stop "$player_pid"
stop_jack_server
sleep 1.5
kill -0 "$app" 2>/dev/null || fail "the program ended when the JACK server stopped"
click_staff_window
read_shown_note
click_answer "$letter"
next_note_shown || fail "the note at $staff_top twips stays after a click on $letter once the server had stopped"
check "with the server gone the program runs on and a click on $letter answers"
stop_program
