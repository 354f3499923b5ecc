#!/usr/bin/env bash
# Fails on an #include against the direction of the layers:
#   platform <- settings <- sound <- trainer <- windows <- app
# with the fretboard's plain model (board) beside the trainer. Each folder is
# one static library; the table says which other folders its sources may
# include. A folder with sources but no row fails too, so a new folder is
# placed in the layers when it is made. tests/, bench/ and fuzz/ may include
# anything; nothing of the program may include tests/ or testing/.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]=""
  [settings]="platform"
  [sound]="platform settings"
  [board]=""
  [trainer]="platform settings sound board"
  [windowing]="platform"
  [resources]="platform board trainer"
  [studies]="platform settings sound board trainer windowing resources"
  [timing]="platform settings sound board trainer windowing resources"
  [sound_settings]="platform settings sound windowing resources"
  [fretboard]="platform settings sound board trainer windowing resources studies timing"
  [progress]="platform settings sound board trainer windowing resources"
  [listening]="platform settings sound board trainer windowing resources"
  [app]="platform settings sound board trainer windowing resources studies timing
         sound_settings fretboard progress listening"
  [testing]="platform sound"
)
# Folders outside the layers: they may include what they test or measure.
outside=" tests bench fuzz build scripts "

status=0
for dir in */; do
  dir=${dir%/}
  [[ $outside == *" $dir "* ]] && continue
  files=$(find "$dir" -name '*.cpp' -o -name '*.h' | sort)
  [[ -z $files ]] && continue
  if [[ ! -v allowed[$dir] ]]; then
    echo "check_layers: $dir/ has sources but no row in the layer table" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line target; do
    [[ $target == "$dir" ]] && continue
    [[ " ${allowed[$dir]//$'\n'/ } " == *" $target "* ]] && continue
    echo "$file:$line: $dir/ may not include $target/ (against the layers)" >&2
    status=1
  done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' $files |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)\/.*/\1:\2:\3/')
done
if [[ $status -eq 0 ]]; then echo "check_layers: every include follows the layers"; fi
exit $status
