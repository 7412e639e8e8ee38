#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;
class Texture;

// A list of GPU commands recorded now and run later, in order, by
// Graphics::ExecuteCommandBuffer. Commands refer to their renderers, materials and
// textures, which must stay alive until the buffer is executed or cleared;
// material values are read when it runs. Clear() keeps the storage, so a buffer
// reused for every stroke records without allocating.
class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = "");

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Following commands draw into `target` (viewport covering it).
  void SetRenderTarget(RenderTexture& target);
  // Clears the current target's colour and/or depth.
  void ClearRenderTarget(bool clearDepth, bool clearColor, vec4 color);
  // View and projection for following draws (identity until set).
  void SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection);
  // Draws the renderer's mesh at its object's transform with `material`, one
  // sub-mesh, all passes (-1) or one. The renderer's own overrides are not used.
  void DrawRenderer(const Renderer& renderer, const Material& material, int subMeshIndex = 0, int shaderPass = -1);
  // Full-target copy of `source` into `target` (stretched, no material).
  void Blit(const Texture& source, RenderTexture& target);
  // Copies the texels of `region` of `source` to the same texels of `target`
  // (Graphics::CopyTexture), then draws into the recorded target again.
  void CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target);
  // Following draws change only texels inside `rect`, until DisableScissorRect or
  // the end of the buffer (Graphics::EnableScissorRect); copies and clears ignore it.
  void EnableScissorRect(const TexelRect& rect);
  void DisableScissorRect();
  // Removes every command.
  void Clear() { _commands.clear(); }
  int GetCommandCount() const { return static_cast<int>(_commands.size()); }

  // Runs the commands now (what Graphics::ExecuteCommandBuffer does).
  void Execute() const;

 private:
  enum class Kind { SetTarget, ClearTarget, SetMatrices, DrawRenderer, Blit, CopyTexture, Scissor, NoScissor };
  struct Command {
    Kind kind;
    RenderTexture* target = nullptr;
    const Texture* source = nullptr;
    const RenderTexture* copySource = nullptr;
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    int pass = -1;
    bool clearDepth = false;
    bool clearColor = false;
    vec4 color{0.0f};
    TexelRect rect;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
  };

  std::string _name;
  std::vector<Command> _commands;
  // View and projection while executing, kept so running allocates nothing.
  mutable MaterialPropertyBlock _globals;
};

}  // namespace engine
