#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/GpuReadbackRequest.h"
#include "engine/render/ReadbackPool.h"

namespace engine {

class CpuProgram;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

// A graphics device without a GPU, for runs that only simulate: render textures
// keep their texels on the CPU, full-target copies, clears and read-backs work on
// those, and a draw runs when its shader names a CPU program (`#pragma cpu NAME`)
// that reproduces it. Draws of other shaders (the camera view, the HUD, effects)
// draw nothing. Read-backs are done when requested.
//
// Like a GL context, a device is made current on a thread and reached through
// Current(); while one is current, every Graphics call, command buffer, render
// texture and read-back goes to it and GL is never touched.
class CpuGraphicsDevice {
 public:
  CpuGraphicsDevice();
  ~CpuGraphicsDevice();
  CpuGraphicsDevice(const CpuGraphicsDevice&) = delete;
  CpuGraphicsDevice& operator=(const CpuGraphicsDevice&) = delete;

  // The device current on this thread, nullptr when none.
  static CpuGraphicsDevice* Current();

  // Makes a device current on this thread while it lives, then restores the one before.
  class CurrentScope {
   public:
    explicit CurrentScope(CpuGraphicsDevice& device);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    CpuGraphicsDevice* _previous;
  };

  // A new store id for a render texture's texels (never 0).
  std::uint64_t NextStoreId() { return _nextStoreId++; }

  // Draws into `target` from now on; nullptr (the screen) draws nothing.
  void SetRenderTarget(RenderTexture* target);
  RenderTexture* GetRenderTarget() const { return _target; }
  // A render texture going away stops being the target.
  void Forget(const RenderTexture& texture);
  // Fills the current target with `color` (0..1 per channel).
  void ClearRenderTarget(vec4 color);
  // Copies `source` over the whole of `target`, stretched, sampled with the source's filter.
  void Blit(const Texture& source, RenderTexture& target);
  // Copies the texels of `region` of `source` to the same texels of `target` (the
  // region clipped to both).
  void CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target);
  // Draws a sub-mesh into the current target when the material's shader has a CPU
  // program. Values come from the first of `layers` that sets them, then the shader.
  void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int subMeshIndex,
                std::span<const MaterialPropertyBlock* const> layers);
  // Copies a region of the texture's texels (row 0 at the bottom) in `format`;
  // false when the texture has no texels here.
  bool Read(const Texture& texture, int x, int y, int width, int height, ReadbackFormat format,
            std::vector<std::uint8_t>& out) const;

  // Draws made by a CPU program, and draws skipped for want of one.
  // Read-back states, reused once unheld.
  ReadbackPool& GetReadbackPool() { return _readbacks; }

  int GetProgramDrawCount() const { return _programDraws; }
  int GetSkippedDrawCount() const { return _skippedDraws; }

 private:
  CpuProgram* FindProgram(const std::string& name) const;

  RenderTexture* _target = nullptr;
  std::uint64_t _nextStoreId = 1;
  std::vector<std::pair<std::string, std::unique_ptr<CpuProgram>>> _programs;
  ReadbackPool _readbacks;
  int _programDraws = 0;
  int _skippedDraws = 0;
};

}  // namespace engine
