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

# Each level's segments cover equal shares of its road (about 90 units each); the
# race runs from road 0.1 (segment 0, v about 0.5) to 0.9.

# level01 "First Curves": an ice runway just ahead of the start, then stretches on
# alternating lanes for the bots to find.
"$tool" "$out/level01" 5 \
  0:0.38,0.62,0.6,1 1:0.38,0.62,0,0.25 \
  2:0.1,0.35,0.4,0.8 \
  3:0.62,0.9,0.2,0.6

# level02 "S-Bends": short stretches on the inside of the bends.
"$tool" "$out/level02" 5 \
  1:0.15,0.4,0.3,0.7 \
  2:0.6,0.85,0.3,0.7 \
  3:0.15,0.4,0.3,0.7

# level03 "The Long Straight": long ice lanes where speed pays off.
"$tool" "$out/level03" 6 \
  1:0.4,0.6,0,1 2:0.4,0.6,0,1 \
  4:0.15,0.35,0,1

# level04 "Snow Banks": a lane between the banks.
"$tool" "$out/level04" 5 \
  1:0.4,0.6,0.2,0.9 \
  3:0.35,0.65,0.3,0.8

# level05 "Rocky Pass": the safe middle lane starts iced in places.
"$tool" "$out/level05" 5 \
  1:0.4,0.6,0.4,1 2:0.4,0.6,0,0.5

# level06 "Frozen Run": the road starts iced almost everywhere.
"$tool" "$out/level06" 6 \
  0:0.1,0.9,0.5,1 1:0.1,0.9,0,1 2:0.2,0.8,0,1 3:0.3,0.7,0,0.8 4:0.1,0.45,0.2,1

# level07 "Slalom": ice only on the racing line between the rocks.
"$tool" "$out/level07" 5 \
  2:0.42,0.58,0,1

# level08 "Summit Dash": hardly any ice, narrow road.
"$tool" "$out/level08" 6 \
  3:0.45,0.55,0.2,0.8
