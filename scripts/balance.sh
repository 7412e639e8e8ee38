#!/usr/bin/env bash
# Balance table: N seeded races per level for the competent and the newcomer scripted
# players, without drawing (win rate, places, race times, the share of the road that
# ended iced, crashes). Prints the table, writes it as CSV, and with --gate fails
# when a level leaves its band (competent at least 30 % wins, at most 95 % from the
# third level on, and a 20-50 s median race,
# newcomer at least 30 % on the first level).
#   scripts/balance.sh [SEEDS] [CSV] [--gate]     (defaults: 50 seeds, build/balance.csv)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-50}
csv=${2:-build/balance.csv}
shift $(( $# > 2 ? 2 : $# )) || true
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target penguin-race
exec ./build/app/penguin-race --balance "$seeds" --csv "$csv" "$@"
