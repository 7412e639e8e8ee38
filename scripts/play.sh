#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when a
# display exists, otherwise a headless demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the game is built, but the shared build folder keeps its tests switched on.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target penguin-race
exec ./build/app/penguin-race "$@"
