#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Safe to run again:
# it only asks apt for what is missing. Needs root or sudo.
#   --web  also what the browser build (scripts/web.sh) and its test need, and a
#          deb-src line for this Debian suite (SDL2 and Bullet are built from source)
set -euo pipefail

web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *)
      echo "install-deps.sh: unknown option $arg (--web)" >&2
      exit 2
      ;;
  esac
done

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # window, mouse, touch, keys, gamepad rumble
  libsdl2-dev
  # GL function loading, window and headless
  libepoxy-dev
  # headless GL context: EGL surfaceless platform on Mesa (software rasterizer without a GPU)
  libegl-dev libegl1-mesa-dev libgl1-mesa-dri libgles-dev
  # rigid bodies, ray casts, contacts, triggers
  libbullet-dev
  # vectors, matrices, quaternions
  libglm-dev
  # PNG read/write, TrueType, Perlin noise
  libstb-dev
  # content files
  nlohmann-json3-dev
  # models: glTF 2.0 files (meshes, node names, materials)
  libtinygltf-dev
  # developer panel
  libimgui-dev
  # analytics events in a local, queryable database
  libsqlite3-dev
  # the UI font
  fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes (also the second compiler CI builds with)
  clang libclang-rt-dev
  # the layout check in CI (scripts/check-format.sh)
  clang-format-14
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
update=0
if [ "$web" -eq 1 ]; then
  packages+=(
    # the browser build: WebAssembly compiler (clang, binaryen, node), apt-get source
    emscripten dpkg-dev python3
    # the browser test: headless chromium (SwiftShader WebGL 2), driven by puppeteer-core from npm
    chromium
  )
  # npm comes with some node builds; Debian's own is a package of its own.
  command -v npm > /dev/null || packages+=(npm)
  # SDL2's and Bullet's sources for the browser build come from the same suite.
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding a deb-src line for Debian $suite (sources of SDL2 and Bullet for the browser build)"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/penguin-race-src.sources > /dev/null
    update=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  [ "$update" -eq 1 ] && "${sudo_cmd[@]}" apt-get update -qq
  exit 0
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
