#!/usr/bin/env bash
# Fails on an #include against the direction of the layers. The layer table
# is the CMake links themselves: configuring writes BUILD/layers.txt, one line
# per library folder with the folders it links (directly or not), and a
# source may include only its own folder and those. A folder under src/ with
# sources but no library fails too, so a new folder is placed in the layers
# when it is made. Nothing of the program may include tests/ or testing/.
#   scripts/check_layers.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-build}/layers.txt
[[ -f $table ]] || { echo "check_layers: $table is missing (configure first)" >&2; exit 2; }

declare -A allowed=() folder_of=()
while read -r dir key rest; do
  [[ $dir == "#"* || -z $dir ]] && continue
  key=${key%:}
  # A folder of several libraries may include what any of them links.
  allowed[$key]="${allowed[$key]:- $key }$rest "
  folder_of[$dir]=$key
done <"$table"

# The key of an include path: the longest layer folder it starts with.
key_of() {
  local path=$1 best="" k
  for k in "${!allowed[@]}"; do
    [[ $path == "$k/"* && ${#k} -gt ${#best} ]] && best=$k
  done
  echo "$best"
}

status=0
# Every folder holding sources directly belongs to a library.
while read -r d; do
  owned=""
  for dir in "${!folder_of[@]}"; do [[ $d == "$dir" || $d == "$dir/"* ]] && owned=1; done
  [[ -n $owned ]] && continue
  echo "check_layers: $d/ has sources but no library in the layers" >&2
  status=1
done < <(find src -name '*.cpp' -o -name '*.h' | xargs -n1 dirname | sort -u)

for dir in "${!folder_of[@]}"; do
  key=${folder_of[$dir]}
  while IFS=: read -r file line target; do
    [[ $target == tests/* || $target == testing/* ]] && [[ $key != testing ]] && {
      echo "$file:$line: the program may not include $target" >&2
      status=1
      continue
    }
    tkey=$(key_of "$target")
    [[ -z $tkey ]] && continue
    [[ ${allowed[$key]} == *" $tkey "* ]] && continue
    echo "$file:$line: $key/ may not include $tkey/ (it does not link it)" >&2
    status=1
  done < <(grep -rnHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "$dir" --include='*.cpp' --include='*.h' |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2:\3/')
done
if [[ $status -eq 0 ]]; then echo "check_layers: every include follows the layers"; fi
exit $status
