#!/usr/bin/env bash
# Prints, per level, the starts, completions, failures, win rate (completions of
# finished races) and median race time recorded in the analytics database.
# Usage: scripts/analytics-report.sh [DATABASE]   (default: the user's data folder)
# The executable is build/app/penguin-race unless PENGUIN_RACE names another.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="${PENGUIN_RACE:-$root/build/app/penguin-race}"
if [ ! -x "$exe" ]; then
  echo "error: $exe not found; build the game first (scripts/test.sh) or set PENGUIN_RACE" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  exec "$exe" --analytics-report --analytics "$1"
fi
exec "$exe" --analytics-report
