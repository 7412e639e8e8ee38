#!/usr/bin/env bash
# Regenerates the game's models (content/models/*.gltf and their .bin buffers) with
# tools/make_models.cpp. Every shape is made in code: running this again gives the
# same files byte for byte. Builds the tool first.
#   scripts/make-models.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make-models >/dev/null
"$build/tools/make-models" "$root/content/models"
