#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Safe to run again:
# it only asks apt for what is missing. Needs root or sudo.
set -euo pipefail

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
  # the UI font
  fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes (also the second compiler CI builds with)
  clang libclang-rt-dev
  # the layout check in CI (scripts/check-format.sh)
  clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
