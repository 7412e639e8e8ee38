#!/usr/bin/env bash
# The game in the browser: builds it with emscripten (WebAssembly on WebGL 2) into
# build-web/ and serves that folder on 127.0.0.1.
#
#   bash scripts/web.sh               build, then serve on http://127.0.0.1:8080/
#   bash scripts/web.sh --build-only  build only (CI)
#   bash scripts/web.sh --deps-only   only the SDL2 and Bullet libraries (the slow part)
#   bash scripts/web.sh --port N      serve on another port
#
# Nothing is downloaded at build time: SDL2 and Bullet are compiled from Debian's
# source packages (apt-get source) once, into a cache folder outside the clone that
# later builds reuse: $PENGUIN_WEB_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/penguin-race-web.
# The emscripten system libraries (libc, libc++) are built into the same folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=serve
port=8080
build_dir=build-web
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) mode=build ;;
    --deps-only) mode=deps ;;
    --port)
      port=$2
      shift
      ;;
    --build-dir)
      build_dir=$2
      shift
      ;;
    *)
      echo "web.sh: unknown option $1 (--build-only, --deps-only, --port N, --build-dir DIR)" >&2
      exit 2
      ;;
  esac
  shift
done

if ! command -v emcmake > /dev/null || ! command -v apt-get > /dev/null; then
  echo "web.sh: emscripten is missing; run: bash scripts/install-deps.sh --web" >&2
  exit 1
fi

cache=${PENGUIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/penguin-race-web}
mkdir -p "$cache"
# Our own emscripten cache: Debian's is read-only (frozen). -O2 links need node's
# modules from Debian's folder.
export EM_CACHE="$cache/emcache"
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs
jobs=${PENGUIN_WEB_JOBS:-$(nproc)}
prefix="$cache/prefix"

# Sources of one Debian package, fetched once into the cache (needs a deb-src line,
# which install-deps.sh --web adds).
fetch_source() {
  local package=$1
  local folder
  folder=$(find "$cache/src" -maxdepth 1 -type d -name "$2-*" 2> /dev/null | head -n 1)
  if [ -z "$folder" ]; then
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source -qq "$package" > /dev/null)
    folder=$(find "$cache/src" -maxdepth 1 -type d -name "$2-*" | head -n 1)
  fi
  if [ -z "$folder" ]; then
    echo "web.sh: apt-get source $package gave no folder in $cache/src" >&2
    exit 1
  fi
  echo "$folder"
}

# One library with emcmake, installed into the cache's prefix; skipped once done.
build_library() {
  local name=$1 source=$2
  shift 2
  local stamp="$prefix/.built-$name-$(basename "$source")"
  [ -f "$stamp" ] && return 0
  echo "web.sh: building $name for the browser from $(basename "$source") (once)"
  emcmake cmake -S "$source" -B "$cache/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0069=NEW "$@" > "$cache/build-$name.log"
  cmake --build "$cache/build-$name" -j "$jobs" >> "$cache/build-$name.log"
  cmake --install "$cache/build-$name" >> "$cache/build-$name.log"
  touch "$stamp"
}

sdl_source=$(fetch_source libsdl2 libsdl2)
bullet_source=$(fetch_source bullet bullet)
build_library sdl2 "$sdl_source" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build_library bullet "$bullet_source" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
[ "$mode" = deps ] && exit 0

# The game: engine, game and app only (no tests, benchmarks or tools).
emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENGUIN_WEB_PREFIX="$prefix" > /dev/null
cmake --build "$build_dir" -j "$jobs"
site="$build_dir/site"
echo "web.sh: the game is in $site/ ($(du -sh "$site" | cut -f1))"
[ "$mode" = build ] && exit 0

echo "web.sh: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
