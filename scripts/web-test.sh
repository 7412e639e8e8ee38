#!/usr/bin/env bash
# The browser build's test (run by CI): builds the game with scripts/web.sh and plays
# it in headless Chromium on SwiftShader (tests/web/browser-test.mjs), then plays the
# golden replays there (tests/web/replay-test.mjs). Skips with one
# line when its tools are missing (bash scripts/install-deps.sh --web installs them) or
# when SDL2 and Bullet have not been built for the browser yet: that first build takes
# about ten minutes on two cores, so CI leaves it to `bash scripts/web.sh --deps-only`
# (or PENGUIN_WEB_COLD=1 here). Extra arguments go to the test (--screenshot PNG, --verbose).
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for tool in emcmake chromium node npm; do
  command -v "$tool" > /dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "browser test skipped: ${missing[*]} not installed (bash scripts/install-deps.sh --web)"
  exit 0
fi
cache=${PENGUIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/penguin-race-web}
if [ ! -f "$cache/prefix/lib/libSDL2.a" ] && [ "${PENGUIN_WEB_COLD:-0}" != 1 ]; then
  echo "browser test skipped: SDL2 and Bullet are not built for the browser yet (bash scripts/web.sh --deps-only, once)"
  exit 0
fi
bash scripts/web.sh --build-only
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/browser-test.mjs build-web/site "$@"
# The golden replays recorded by the desktop build must play to the same state hash
# every second in the browser: all of them simulated, the short one drawn as well.
golden=tests/game/scene/golden
node tests/web/replay-test.mjs build-web/site "$golden"/*.replay --simulate
node tests/web/replay-test.mjs build-web/site "$golden"/level03-short.replay
