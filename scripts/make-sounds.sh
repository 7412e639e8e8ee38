#!/usr/bin/env bash
# Regenerates the game's sounds (content/sounds/*.wav) with tools/make_sounds.cpp.
# The sounds are synthesised from fixed seeds: running this again gives the same
# files byte for byte. Builds the tool first.
#   scripts/make-sounds.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make-sounds >/dev/null
"$build/tools/make-sounds" "$root/content/sounds"
du -ch "$root"/content/sounds/*.wav | tail -1
