#!/usr/bin/env bash
# Re-records the golden replays (tests/game/scene/golden/, listed in races.txt) after
# a deliberate change to tuning, physics or anything else that changes how races
# play, and rewrites their expected results. Then review what changed:
#   git diff tests/game/scene/golden/results.txt
# (each race's place, time and road percents, and its last state hash) and commit the
# replays with the results. Takes a few seconds once the game is built.
# Usage: scripts/record-golden-replays.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
golden=tests/game/scene/golden
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target penguin-race
game="$build/app/penguin-race"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -f "$golden"/*.replay
while read -r name options; do
  case "$name" in '' | '#'*) continue ;; esac
  rm -f "$work/preferences.json"
  # shellcheck disable=SC2086 # the options are separate words
  "$game" --simulate --content content --preferences "$work/preferences.json" $options \
    --record "$golden/$name.replay" >/dev/null
  echo "recorded $golden/$name.replay"
done <"$golden/races.txt"
bash tests/app/golden-replays.sh "$game" --write
echo "rewrote $golden/results.txt; see what changed: git diff $golden/results.txt"
