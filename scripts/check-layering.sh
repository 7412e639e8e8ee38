#!/usr/bin/env bash
# Fails when a file breaks the layering: game/ and app/ code includes only engine
# headers (never SDL, Bullet, GL, EGL, epoxy, tinygltf, SQLite or Dear ImGui), and the
# engine never includes game/.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|SDL2/[^>"]*|bullet/[^>"]*|btBullet[^>"]*|Bullet(Collision|Dynamics|SoftBody)/[^>"]*|LinearMath/[^>"]*|GL/[^>"]*|GLES[0-9]*/[^>"]*|EGL/[^>"]*|KHR/[^>"]*|epoxy/[^>"]*|tiny_gltf\.h|sqlite3\.h|imgui[^>"]*)[>"]'
if hits=$(grep -rnE --include='*.h' --include='*.cpp' "$forbidden" game app tests/game); then
  echo "game and app code sees engine headers only; these include a library the engine wraps:"
  echo "$hits"
  status=1
fi
if hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(game|app)/' engine); then
  echo "engine code never includes game or app headers:"
  echo "$hits"
  status=1
fi
exit $status
