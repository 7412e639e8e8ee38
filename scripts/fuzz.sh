#!/usr/bin/env bash
# Runs one fuzz target (fuzz/) for a number of seconds under ASan and UBSan.
# Usage: scripts/fuzz.sh TARGET SECONDS [extra libFuzzer options...]
#        scripts/fuzz.sh --list
# Builds build-fuzz/ with clang first (FUZZ_BUILD=DIR picks another folder).
# New inputs go to DIR/corpus/TARGET/; crashes to DIR/crashes/TARGET/. Copy a
# crash into fuzz/corpus/TARGET/ once it is fixed: it then runs in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${FUZZ_BUILD:-build-fuzz}"

configure() {
  bash scripts/install-deps.sh
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENGUIN_FUZZ=ON \
      -DPENGUIN_BUILD_TESTS=OFF -DPENGUIN_BUILD_BENCH=OFF >/dev/null
  fi
}

if [ "${1:-}" = "--list" ]; then
  configure
  for args in "$build"/fuzz/*.args; do basename "$args" .args; done
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...] (or --list)" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
case "$seconds" in '' | *[!0-9]*)
  echo "error: SECONDS must be a whole number, not '$seconds'" >&2
  exit 2
  ;;
esac

configure
if [ ! -f "$build/fuzz/$target.args" ]; then
  echo "error: no fuzz target '$target'; there are: $(cd "$build/fuzz" && ls -- *.args | sed 's/\.args$//' | tr '\n' ' ')" >&2
  exit 2
fi
cmake --build "$build" --target "fuzz_$target" -j "${FUZZ_JOBS:-$(nproc)}"

corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
mapfile -t inputs <"$build/fuzz/$target.args"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Inputs up to 64 KB (a content file is a few KB); a single input may take 10 s.
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$crashes/" "$@" "$corpus" "${inputs[@]}"
