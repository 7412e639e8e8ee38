#!/usr/bin/env bash
# The rendered race frame at 540 x 960 on Mesa's software rasterizer with 1, 2 and
# all rasterizer threads (LP_NUM_THREADS is read when the GL context is made, so
# each count runs in a process of its own): median and 99th percentile frame
# time, the frames per second they stand for, allocations and draw calls per steady frame.
# Usage: bench/race-fps.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bench="$build/bench/bench_race_frame"
if [[ ! -x "$bench" ]]; then
  echo "error: $bench is missing; build first (cmake --build $build)" >&2
  exit 2
fi
export EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1
printf '%-10s %10s %10s %10s %12s %12s\n' threads median_ms p99_ms median_fps allocs/frame draws/frame
for threads in 1 2 default; do
  if [[ "$threads" == default ]]; then
    output=$(env -u LP_NUM_THREADS "$bench" --benchmark_filter=BM_RaceFrame540x960 --benchmark_format=json 2>/dev/null)
  else
    output=$(LP_NUM_THREADS="$threads" "$bench" --benchmark_filter=BM_RaceFrame540x960 --benchmark_format=json \
      2>/dev/null)
  fi
  BENCH_JSON="$output" python3 - "$threads" <<'PY'
import json, os, sys
run = json.loads(os.environ["BENCH_JSON"])["benchmarks"][0]
print("%-10s %10.2f %10.2f %10.0f %12.2f %12.1f" % (sys.argv[1], run["median_ms"], run["p99_ms"], run["median_fps"],
                                                     run["allocations/frame"], run.get("draw_calls/frame", 0)))
PY
done
