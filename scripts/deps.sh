#!/usr/bin/env bash
# Installs the Debian 12 packages Fretlark needs, when any is missing. The
# list is packaging/dependencies.
#   scripts/deps.sh            what building and running the program needs
#                              (and Xvfb when there is no display to run it on)
#   scripts/deps.sh --test     building and running, Xvfb, and what the test suite needs
#   scripts/deps.sh --package  building and running, and what building the Debian package needs
# Packages are installed with apt-get: as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

groups=(build run recommends)
case "${1:-}" in
  --test) groups+=(headless test) ;;
  --package) groups+=(package) ;;
  "") [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]] || groups+=(headless) ;;
  *) echo "usage: scripts/deps.sh [--test|--package]" >&2; exit 2 ;;
esac

packages=()
for group in "${groups[@]}"; do
  line=$(grep -E "^$group:" packaging/dependencies) || { echo "deps: no $group group" >&2; exit 2; }
  # Every alternative of a run-time dependency is installed ("a | b" gives both).
  packages+=($(sed -E "s/^$group://; s/[,|]/ /g" <<<"$line"))
done

# One query for all of them: the quick loop runs this every time.
declare -A installed=()
while read -r name status; do
  [[ $status == installed ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "deps: these Debian packages are missing: ${missing[*]}" >&2
    echo "deps: run this command as root once (or install sudo) to install them" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
