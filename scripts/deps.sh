#!/usr/bin/env bash
# Installs the Debian 12 packages Fretlark needs, when any is missing. The
# list is packaging/dependencies.
#   scripts/deps.sh            what building and running the program needs
#   scripts/deps.sh --test     that, plus what the test suite needs
#   scripts/deps.sh --package  that, plus what building the Debian package needs
set -euo pipefail
cd "$(dirname "$0")/.."

groups=(build run headless)
case "${1:-}" in
  --test) groups+=(test) ;;
  --package) groups+=(package) ;;
  "") ;;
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
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
