#!/usr/bin/env bash
# Plays every golden replay (tests/game/scene/golden/*.replay) in the simulation mode
# and compares its result lines and last state hash with golden/results.txt; a replay
# whose state differs from the recorded one in any second fails as well (exit 3).
# Replays of 10 s or less also play headless on the GL renderer, to the same lines,
# and one with a recorded hash altered must name that second. With --write it
# rewrites results.txt instead (scripts/record-golden-replays.sh does that).
# Usage: tests/app/golden-replays.sh GAME [--write]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="$1"
write="${2:-}"
golden=tests/game/scene/golden
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
rerecord="after a deliberate change to how races play, re-record them with scripts/record-golden-replays.sh and review git diff $golden/results.txt"

# Plays FILE in MODE (--simulate or --headless); stdout, stderr and the exit code
# go to $work/out, $work/err and $work/code.
play() {
  local file="$1" mode="$2" code=0
  rm -f "$work/preferences.json"
  "$game" "$mode" --content content --preferences "$work/preferences.json" --replay "$file" --print-hash \
    >"$work/out" 2>"$work/err" || code=$?
  echo "$code" >"$work/code"
}

# The lines that tell replay NAME's outcome in MODE: its races and its last state hash.
outcome() {
  local name="$1" mode="$2"
  play "$golden/$name.replay" "$mode"
  if [ "$(cat "$work/code")" != 0 ]; then
    echo "golden replay $name ($mode) failed with exit $(cat "$work/code"): $(cat "$work/err")" >&2
    echo "$rerecord" >&2
    return 1
  fi
  {
    grep '^race ' "$work/out" || true
    grep '^hash ' "$work/out" | tail -n 1
  } | sed "s|^|$name: |"
}

names=()
for file in "$golden"/*.replay; do names+=("$(basename "$file" .replay)"); done
if [ "${#names[@]}" -eq 0 ]; then
  echo "no golden replays in $golden" >&2
  exit 1
fi

if [ "$write" = "--write" ]; then
  for name in "${names[@]}"; do outcome "$name" --simulate; done >"$golden/results.txt"
  exit 0
fi

for name in "${names[@]}"; do outcome "$name" --simulate; done >"$work/results.txt"
if ! diff -u "$golden/results.txt" "$work/results.txt" >"$work/diff"; then
  cat "$work/diff" >&2
  echo "the golden replays' results changed; $rerecord" >&2
  exit 1
fi

for name in "${names[@]}"; do
  frames="$(sed -n 's/^end \([0-9]*\)$/\1/p' "$golden/$name.replay")"
  [ "$frames" -le 600 ] || continue
  # Headless: the GPU paints, but the recorded ice answers decide, so the race is the same.
  outcome "$name" --headless >"$work/headless.txt"
  if ! diff -u <(grep "^$name: " "$golden/results.txt") "$work/headless.txt" >&2; then
    echo "golden replay $name plays differently headless than in the simulation" >&2
    exit 1
  fi
  # A recorded hash altered: the replay names its second and exits 3.
  sed -E 's/^(h 2 [0-9]+ ).*/\1000000000000dead/' "$golden/$name.replay" >"$work/altered.replay"
  play "$work/altered.replay" --simulate
  if [ "$(cat "$work/code")" != 3 ] || ! grep -q "from second 2 on" "$work/err"; then
    echo "an altered hash in $name was not reported (exit $(cat "$work/code")): $(cat "$work/err")" >&2
    exit 1
  fi
done
echo "${#names[@]} golden replays play as recorded"
