#!/usr/bin/env bash
# Race-seconds simulated per wall-second: SuperTuxKart's no-graphics mode (4 karts,
# 20 s of race on snowmountain) against Penguin Race's --simulate (the automatic
# player and three bots, painting and ice read-back on), measured side by side.
# Usage: bench/compare-stk.sh [build-dir] [races]
# SuperTuxKart is not one of the project's dependencies: without it this says so
# and skips (exit 0) after measuring Penguin Race alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
races="${2:-3}"
game="$build/app/penguin-race"
if [[ ! -x "$game" ]]; then
  echo "error: $game is missing; build first (cmake --build $build)" >&2
  exit 2
fi

seconds_now() { date +%s.%N; }

# Ours: simulated frames of 1/60 s over the wall time of the whole run.
start=$(seconds_now)
output=$("$game" --simulate --races "$races" --preferences "$(mktemp -u /tmp/penguin-prefs-XXXXXX.json)")
end=$(seconds_now)
frames=$(sed -n 's/^Simulated run: \([0-9]*\) frames.*/\1/p' <<<"$output")
if [[ -z "$frames" ]]; then
  echo "error: penguin-race --simulate printed no frame count" >&2
  exit 1
fi
ours=$(awk -v f="$frames" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", f / 60.0 / (e - s) }')
echo "Penguin Race --simulate, whole run (process start and loading included): $races races," \
  "$(awk -v f="$frames" 'BEGIN { printf "%.1f", f / 60.0 }') race-s" \
  "in $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }') s: $ours race-s per wall-s"
# The frames alone, timed inside the process from the first frame to the last (the
# loads between races inside, start-up and the first load left out): like SuperTuxKart's
# profile time, which leaves its loading out.
stepping=$(sed -n 's/^Simulated frames alone: [0-9]* frames in \([0-9.]*\) s.*/\1/p' <<<"$output")
racing=""
if [[ -n "$stepping" ]]; then
  racing=$(awk -v f="$frames" -v s="$stepping" 'BEGIN { printf "%.0f", f / 60.0 / s }')
  echo "Penguin Race --simulate, races alone (loading left out): $(awk -v f="$frames" 'BEGIN { printf "%.1f", f / 60.0 }')" \
    "race-s in $stepping s: $racing race-s per wall-s"
fi

stk=$(command -v supertuxkart || true)
[[ -z "$stk" && -x /usr/games/supertuxkart ]] && stk=/usr/games/supertuxkart
if [[ -z "$stk" ]]; then
  echo "SuperTuxKart is not installed (apt-get install supertuxkart); skipping the comparison"
  exit 0
fi
race_seconds=60
home=$(mktemp -d)
HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home" XDG_CACHE_HOME="$home" \
  "$stk" --no-graphics --profile-time="$race_seconds" -R --numkarts=4 --track=snowmountain >"$home/stk.log" 2>&1 || true
# Its profile mode reports the wall time of the race itself (loading not included).
wall=$(sed -n 's/.*Number of frames: [0-9]* time \([0-9.]*\).*/\1/p' "$home/stk.log" | tail -1)
rm -rf "$home"
if [[ -z "$wall" ]]; then
  echo "SuperTuxKart reported no profile time; skipping the comparison"
  exit 0
fi
theirs=$(awk -v r="$race_seconds" -v w="$wall" 'BEGIN { printf "%.0f", r / w }')
echo "SuperTuxKart --no-graphics: $race_seconds race-s in $wall s: $theirs race-s per wall-s"
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "Ratio, whole run: %.1f x SuperTuxKart\n", o / t }'
if [[ -n "$racing" ]]; then
  awk -v o="$racing" -v t="$theirs" 'BEGIN { printf "Ratio, races alone (like for like): %.1f x SuperTuxKart\n", o / t }'
fi
