#!/usr/bin/env bash
# Installs the Debian 12 packages Fretlark needs, when any is missing.
#   scripts/deps.sh          what building and running the program needs
#   scripts/deps.sh --test   that, plus what the test suite needs
#   scripts/deps.sh --package  that, plus what building the Debian package needs
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libfluidsynth-dev librtmidi-dev libsimpleini-dev libjack-jackd2-dev libasound2-dev
  librtaudio-dev libaubio-dev
  fluid-soundfont-gm timgm6mb-soundfont
  fonts-oflb-euterpe fonts-liberation2 fonts-dejavu-core
  xvfb xauth
  librsvg2-bin
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev xdotool imagemagick x11-utils twm jackd2 clang libclang-rt-14-dev
    desktop-file-utils appstream dbus at-spi2-core python3-pyatspi)
fi
if [[ "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev fakeroot lintian)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
