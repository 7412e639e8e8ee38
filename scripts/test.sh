#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (CTest). Tests and
# benchmarks are switched on whatever the build folder held before (extra cmake args
# come after, so CI can still leave the benchmarks out), and finding no tests fails.
# Usage: scripts/test.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${1:-build}"
shift || true
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENGUIN_BUILD_TESTS=ON -DPENGUIN_BUILD_BENCH=ON "$@"
cmake --build "$build" -j "$jobs"
# GL tests run on Mesa's software rasterizer through EGL's surfaceless platform.
export EGL_PLATFORM=surfaceless
export LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
