#!/usr/bin/env bash
# Regenerates the level mask PNGs (content/levels/masks/<level>_<segment>.png), the
# ice each level starts with, from the stretches listed below. Reproducible: the
# same lines always give the same files. Builds the tool first.
#   scripts/make-level-masks.sh [BUILD_DIR]
# A stretch is SEGMENT:uFrom,uTo,vFrom,vTo: u across the road (0 left edge, 1 right
# edge), v along the segment (0 its start, 1 its end). Keep the segment counts equal
# to the level files' "segments".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make-level-masks >/dev/null
tool=$build/tools/make-level-masks
out=$root/content/levels/masks
mkdir -p "$out"

# level01 "First Curves": 6 segments of about 100 units, starts at road 0.1
# (segment 0, v 0.6): an ice runway just ahead of the start, then a few stretches
# on alternating lanes for the bots to find.
"$tool" "$out/level01" 6 \
  0:0.38,0.62,0.7,1 1:0.38,0.62,0,0.22 \
  1:0.1,0.32,0.55,0.85 \
  2:0.62,0.9,0.2,0.5 \
  3:0.3,0.7,0.45,0.7 \
  4:0.12,0.4,0.1,0.35 4:0.6,0.88,0.65,0.9

# level02 "Snow Banks": 7 segments; a left-lane runway in segment 1 and a right-lane
# stretch in segment 4, where the banks narrow the road.
"$tool" "$out/level02" 7 \
  1:0.2,0.45,0,1 \
  4:0.55,0.8,0.2,0.9

# level03 "Rocky Pass": 8 segments; the middle lane between the rocks starts iced.
"$tool" "$out/level03" 8 \
  2:0.4,0.6,0,1 3:0.4,0.6,0,1
