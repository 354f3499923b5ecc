#!/usr/bin/env bash
# Builds the Debian package build/package/fretlark_<version>_<arch>.deb from
# the release preset and checks it with lintian (any error fails the script).
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package

[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release --target fretlark fretlark-listen fretlark_listening_module \
  fretlark_charts_module fretlark_desktop_files
rm -rf build/package
# fakeroot: the files in the package belong to root whoever builds it.
fakeroot cpack --config build/release/CPackConfig.cmake -B build/package
deb=$(ls build/package/fretlark_*.deb)
echo "== lintian $deb"
lintian --fail-on error "$deb"
echo "package: $deb"
