#!/usr/bin/env bash
# Fails when a C++ file is not laid out as clang-format 14 (Debian 12's) lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
if ! "$format" --version | grep -q 'version 14\.'; then
  echo "clang-format 14 is needed (Debian 12: apt-get install clang-format-14)" >&2
  exit 1
fi
git ls-files -z -- '*.h' '*.cpp' | xargs -0 "$format" --dry-run -Werror
