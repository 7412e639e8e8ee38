#!/usr/bin/env bash
# Makes the game's sounds (content/sounds/*.wav) from scripts/sounds/MakeSounds.cpp.
# The sounds are synthesised from fixed seeds: running this again gives the same files.
# Usage: scripts/make-sounds.sh [output-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-content/sounds}"
tool="$(mktemp -d)/make-sounds"
trap 'rm -rf "$(dirname "$tool")"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -I. -Iscripts/sounds \
  scripts/sounds/MakeSounds.cpp scripts/sounds/Synth.cpp engine/audio/AudioClip.cpp engine/audio/WavFile.cpp \
  -o "$tool"
"$tool" "$out"
du -ch "$out"/*.wav | tail -1
