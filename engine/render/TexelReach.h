#pragma once

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/CpuTexels.h"

namespace engine {

class Mesh;

// The texels of a `width` x `height` target that a draw of sub-mesh `subMeshIndex`
// of `mesh` at its texture coordinates (each vertex placed at its uv, as a paint
// pass draws a mesh into its own texture) can cover with a point whose world
// position (through `model`) lies in the box `low` .. `high`. Conservative: it
// holds every such texel, grown by a texel of room for rounding. The whole target
// when a value is not finite; empty when no triangle comes near the box. Each
// triangle is clipped to the box, so only the part of it inside counts; with
// `clip` false a triangle near the box counts whole: a larger rectangle that still
// holds every such texel, for callers that only need that (several times cheaper).
TexelRect TexelsNearBox(const Mesh& mesh, int subMeshIndex, const glm::mat4& model, vec3 low, vec3 high, int width,
                        int height, bool clip = true);

// Builds now what TexelsNearBox needs for the sub-mesh as it is (the triangles'
// boxes), so that later calls allocate nothing: done once at level load.
void PrepareTexelsNearBox(const Mesh& mesh, int subMeshIndex);

}  // namespace engine
