#pragma once

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/CpuTexels.h"

namespace engine {

class CommandBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

// Immediate GPU work on the current graphics device: the CPU graphics device when
// one is current, else the current GL context. Every call does nothing when
// neither is, so game code that paints or copies runs in a scene without a
// renderer too.
class Graphics {
 public:
  // A graphics device (CPU or GL) is current on this thread.
  static bool IsAvailable();

  // Copies `source` over the whole of `target`, stretched to its size (no
  // material, scale 1, offset 0), sampled with the source's filter mode.
  static void Blit(const Texture& source, RenderTexture& target);
  // Draws a full-target triangle into `target` with `material`, its _MainTex set
  // to `source` for this draw only.
  static void Blit(const Texture& source, RenderTexture& target, const Material& material, int pass = 0);
  // Copies the texels of `region` of `source` to the same texels of `target`, both
  // render textures (the region clipped to each), exactly as they are. On GL it is a
  // draw that fetches each texel, queued behind the work before it: nothing waits
  // for the GPU, unlike a framebuffer copy, which a software rasterizer does on the
  // CPU once everything queued is finished.
  static void CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target);
  // Following draws into the current target change only texels inside `rect` (row
  // 0 at the bottom), until DisableScissorRect; copies and clears ignore it. GL
  // clips fragments to it. The CPU device's programs change only the texels their
  // draw reaches anyway, so a rectangle that holds those gives the same result there.
  static void EnableScissorRect(const TexelRect& rect);
  static void DisableScissorRect();
  // Runs a command buffer's commands now, in order.
  static void ExecuteCommandBuffer(const CommandBuffer& buffer);

  // Draws into `target` from now on, viewport covering it; nullptr: the screen.
  static void SetRenderTarget(RenderTexture* target);
  // Clears the current target's colour and/or depth.
  static void ClearRenderTarget(bool clearDepth, bool clearColor, vec4 color);
  // Draws a sub-mesh with `material`; shaderPass -1 draws every pass. Property
  // values come from `overrides` first, then the material, then `globals`
  // (camera, light, fog). u_Model, u_NormalMatrix and u_ModelView are set from `model`.
  static void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int subMeshIndex,
                       int shaderPass, const MaterialPropertyBlock* overrides, const MaterialPropertyBlock* globals);
};

}  // namespace engine
