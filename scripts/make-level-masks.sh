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

# Each level's segments cover equal shares of its road, at least about 110 units
# each: on a shorter segment the on-ice test (0.02 of a segment ahead of the
# penguin) falls inside the penguin's own fresh stroke, and every sliding penguin
# would read its own track as ice. The race runs from road 0.1 to 0.9.

# level01 "First Curves": an ice runway just ahead of the start, then stretches on
# alternating lanes for the bots to find.
"$tool" "$out/level01" 4 \
  0:0.38,0.62,0.48,0.8 0:0.38,0.62,0.8,1 1:0.1,0.35,0.92,1 \
  2:0.1,0.35,0,0.24 2:0.62,0.9,0.56,0.88

# level02 "S-Bends": short stretches on the inside of the bends.
"$tool" "$out/level02" 4 \
  1:0.15,0.4,0.04,0.36 1:0.6,0.85,0.84,1 2:0.6,0.85,0,0.16 \
  2:0.15,0.4,0.64,0.96

# level03 "The Long Straight": long ice lanes where speed pays off.
"$tool" "$out/level03" 4 \
  0:0.4,0.6,0.667,1 1:0.4,0.6,0,0.333 1:0.4,0.6,0.333,1 \
  2:0.15,0.35,0.667,1 3:0.15,0.35,0,0.333

# level04 "Snow Banks": a lane between the banks.
"$tool" "$out/level04" 4 \
  0:0.4,0.6,0.96,1 1:0.4,0.6,0,0.52 2:0.35,0.65,0.64,1 3:0.35,0.65,0,0.04

# level05 "Rocky Pass": the safe middle lane starts iced in places.
"$tool" "$out/level05" 4 \
  1:0.4,0.6,0.12,0.6 1:0.4,0.6,0.6,1

# level06 "Frozen Run": the road starts iced almost everywhere.
"$tool" "$out/level06" 4 \
  0:0.1,0.9,0.333,0.667 0:0.1,0.9,0.667,1 1:0.1,0.9,0,0.333 \
  1:0.2,0.8,0.333,1 2:0.3,0.7,0,0.533 2:0.1,0.45,0.8,1 3:0.1,0.45,0,0.333

# level07 "Slalom": ice only on the racing line between the rocks.
"$tool" "$out/level07" 4 \
  1:0.42,0.58,0.6,1 2:0.42,0.58,0,0.4

# level08 "Summit Dash": hardly any ice, narrow road.
"$tool" "$out/level08" 4 \
  2:0.45,0.55,0.133,0.533
