#!/usr/bin/env bash
# The installed program: `cmake --install` into a scratch root, the installed
# desktop entry and metadata valid, the installed tree made read-only, and the
# program run from it with a scratch home. A choice changed from the menus
# lands in $XDG_CONFIG_HOME/fretlark/Setup.ini, nothing is written inside the
# installed tree, and the next start reads the choice back. The program run
# from its build folder still keeps Setup.ini beside itself.
# Usage: installed_program.sh path/to/build/bin/fretlark
set -euo pipefail

program=$(realpath "${1:?path to the fretlark program in the build tree}")
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
require_tools cmake desktop-file-validate appstreamcli xprop
build=$(cd "$(dirname "$program")/.." && pwd)
bin=$(dirname "$program")
id=org.fretlark.Fretlark

# A display of our own, the number chosen by the server itself.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  local number=""
  for _ in $(seq 100); do
    number=$(tr -dc 0-9 <"$work/display")
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$number"
  read -r sw sh < <(xdotool getdisplaygeometry)
}

root=$work/root
kept=""          # a Setup.ini of the developer's in the build folder, while we use it
borrowed=no
give_back() {
  if [ "$borrowed" = yes ]; then
    if [ -n "$kept" ]; then cp -p "$kept" "$bin/Setup.ini"; else rm -f "$bin/Setup.ini"; fi
    borrowed=no
  fi
}
# The read-only tree must be writable again to be removed.
trap 'give_back; chmod -R u+w "$root" 2>/dev/null || true; stop_all' EXIT

# --- Install, and check what the desktop reads.
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
share=$root/usr/share
for f in "bin/fretlark" "bin/fretlark-listen" "lib/fretlark/fretlark-listening.so" \
  "lib/fretlark/fretlark-charts.so" "share/fretlark/genmidi.txt" "share/applications/$id.desktop" \
  "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
  "share/icons/hicolor/16x16/apps/$id.png" "share/icons/hicolor/512x512/apps/$id.png" \
  "share/man/man1/fretlark.1.gz" "share/man/man1/fretlark-listen.1.gz"; do
  [ -s "$root/usr/$f" ] || fail "the install holds no $f"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as.log")"
check "installed files in place; desktop entry and AppStream metadata valid"
"$root/usr/bin/fretlark-listen" --help | grep -q "^usage: fretlark-listen" ||
  fail "the installed fretlark-listen does not run"
"$root/usr/bin/fretlark-listen" "$work/no-such.wav" 2>"$work/listen.err" && fail "fretlark-listen read a missing file"
grep -q "cannot open" "$work/listen.err" || fail "fretlark-listen on a missing file said: $(cat "$work/listen.err")"
check "the installed fretlark-listen runs and refuses a missing file"

installed=$root/usr/bin/fretlark
version=$("$installed" --version) || fail "--version exited with $?"
[[ "$version" =~ ^fretlark\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$version'"
help=$("$installed" --help)
grep -q -- '--settings FILE' <<<"$help" || fail "--help does not list --settings"
# Both say where an installed program keeps its files: the data folder the
# package installs into, the choices and the answers.
manual=$(zcat "$root/usr/share/man/man1/fretlark.1.gz")
for words in "$help" "$manual"; do
  for file in /usr/share/fretlark Setup.ini progress.sqlite; do
    grep -qF "$file" <<<"$words" || fail "--help or the manual page does not name $file"
  done
  ! grep -q /usr/local <<<"$words" || fail "--help or the manual page names /usr/local"
done
status=0
"$installed" --no-such-option 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "unknown option '--no-such-option'" "$work/err" ||
  fail "an unknown option gave status $status: $(cat "$work/err")"
check "$version; --help; an unknown option gives status 2"

# --- Run the installed program from a read-only tree with a scratch home.
chmod -R a-w "$root"
listing() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
listing >"$work/before"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
settings=$XDG_CONFIG_HOME/fretlark/Setup.ini
stored() { [ -f "$1" ] && tr -d "\r" <"$1" | sed -n "s/^$2=//p"; } # file key
# common.sh starts ./fretlark in $work; a link runs the real one, which knows
# its folder from where its file lies.
ln -sf "$installed" "$work/fretlark"

# "Sound" > "Sound On\Off" open, screenshot of the screen to compare.
sound_submenu_shot() { # name
  menu_keys Right Right Down Down Right
  sleep 0.8
  import -window root "$work/$1.png"
  xdotool key Escape Escape Escape
  sleep 0.4
}
# With sound on and no sound server (as here) the built-in synthesizer says
# so in a message box; its OK goes before the menus are used.
dismiss_message_box() {
  local w
  for _ in $(seq 30); do
    for w in $(xdotool search --onlyvisible --name '^Fretlark$' 2>/dev/null); do
      [ "$w" != "$main" ] && xdotool key Return && sleep 0.4 && return 0
    done
    sleep 0.1
  done
}
sound_off() {
  menu_keys Right Right Down Down Right Down Return
  sleep 0.6
}

start_display
start_program
[ ! -e "$settings" ] || fail "the first start wrote $settings before any choice"
# The desktop ties the window to its entry by the window class, and shows the
# program's icon on it.
class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share/applications/$id.desktop")
[ -n "$class" ] && [ "$class" = "$wm_class" ] ||
  fail "the window's class is '$class', the desktop entry's StartupWMClass '$wm_class'"
# Read whole first: grep -q would stop reading early, and under pipefail the
# long listing's writer dying of SIGPIPE would fail the check now and then.
icons=$(xprop -id "$main" _NET_WM_ICON)
grep -q 'Icon (16 x 16)' <<<"$icons" || fail "the main window has no 16 px icon"
check "window class $class as the desktop entry says; the window carries the icon"
dismiss_message_box
sound_submenu_shot on
sound_off
[ "$(stored "$settings" Snd)" = 1 ] || fail "Sound Off from the menu: no Snd=1 in $settings"
sound_submenu_shot off
stop_program
listing >"$work/after"
diff "$work/before" "$work/after" >"$work/changed" || fail "the installed tree changed: $(cat "$work/changed")"
check "Sound Off from the menus stored in \$XDG_CONFIG_HOME/fretlark/Setup.ini; installed tree untouched"

# The menus' look with sound on and off differ in the check marks; the next
# start must show the stored "Off".
marks=$(convert "$work/on.png" "$work/off.png" -compose difference -composite -trim -format '%wx%h%O' info:)
[[ "$marks" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no difference between the menus with sound on and off"
start_program
sound_submenu_shot again
stop_program
for shot in again off; do
  convert "$work/$shot.png" -crop "$marks" +repage "$work/$shot-marks.png"
done
[ "$(compare -metric AE "$work/again-marks.png" "$work/off-marks.png" null: 2>&1)" = 0 ] ||
  fail "the second start does not show sound off in the menu"
[ "$(stored "$settings" Snd)" = 1 ] || fail "the second start changed the stored choice"
listing >"$work/after"
diff "$work/before" "$work/after" >"$work/changed" || fail "the installed tree changed: $(cat "$work/changed")"
check "the next start reads Snd=1 back: the menu shows sound off"

# --- The build tree: Setup.ini stays beside the program. Any file there is
# the developer's and is put back as it was.
if [ -e "$bin/Setup.ini" ]; then
  kept=$work/kept.ini
  cp -p "$bin/Setup.ini" "$kept"
fi
borrowed=yes
rm -f "$bin/Setup.ini" "$settings"
ln -sf "$program" "$work/fretlark"
start_program
dismiss_message_box
sound_off
stop_program
beside=$(stored "$bin/Setup.ini" Snd)
give_back
[ "$beside" = 1 ] || fail "Sound Off in the build tree: no Snd=1 in $bin/Setup.ini"
[ ! -e "$settings" ] || fail "the build tree's program wrote $settings"
check "from the build tree the choice goes to Setup.ini beside the program"

echo "installed program: OK"
