/*
 * Records drawing work as a list of commands and replays it in order. Each recording method
 * appends one Command with just the fields its kind needs, and Execute switches on the kind. While
 * replaying, Execute tracks the recorded target and scissor itself, because copies and clears
 * disturb that state and later draws rely on it. The list is not changed by running, so the same
 * buffer can be executed again until it is cleared.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/ContextScope.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

namespace engine {

CommandBuffer::CommandBuffer(std::string name) : _name(std::move(name)) {}

void CommandBuffer::SetRenderTarget(RenderTexture& target) {
  Command c{Kind::SetTarget};
  c.target = &target;
  _commands.push_back(c);
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, vec4 color) {
  Command c{Kind::ClearTarget};
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.color = color;
  _commands.push_back(c);
}

void CommandBuffer::SetViewProjectionMatrices(const glm::mat4& view, const glm::mat4& projection) {
  Command c{Kind::SetMatrices};
  c.view = view;
  c.projection = projection;
  _commands.push_back(c);
}

// Only addresses are kept. The mesh, the transform and the material's values are looked up in
// Execute, so changes made between recording and running do show in the draw.
void CommandBuffer::DrawRenderer(const Renderer& renderer, const Material& material, int subMeshIndex, int shaderPass) {
  Command c{Kind::DrawRenderer};
  c.renderer = &renderer;
  c.material = &material;
  c.subMesh = subMeshIndex;
  c.pass = shaderPass;
  _commands.push_back(c);
}

void CommandBuffer::Blit(const Texture& source, RenderTexture& target) {
  Command c{Kind::Blit};
  c.source = &source;
  c.target = &target;
  _commands.push_back(c);
}

void CommandBuffer::CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target) {
  Command c{Kind::CopyTexture};
  c.copySource = &source;
  c.target = &target;
  c.rect = region;
  _commands.push_back(c);
}

void CommandBuffer::EnableScissorRect(const TexelRect& rect) {
  Command c{Kind::Scissor};
  c.rect = rect;
  _commands.push_back(c);
}

void CommandBuffer::DisableScissorRect() {
  _commands.push_back(Command{Kind::NoScissor});
}

void CommandBuffer::Execute() const {
  // Without graphics the run does nothing, and the commands stay recorded.
  if (!Graphics::IsAvailable()) return;
  // Command buffers draw into render textures: on the off-screen partner when
  // there is one, so the camera's frame and this work never wait for each other.
  const ContextScope offscreen(ContextScope::Offscreen());
  // Execute is const yet writes here: the block is mutable scratch space belonging to this buffer,
  // so each run overwrites the matrices of the one before.
  MaterialPropertyBlock& globals = _globals;
  static const int viewId = Shader::PropertyToID("u_View");
  static const int projectionId = Shader::PropertyToID("u_Projection");
  // Reset at the start of each run; otherwise draws recorded before the first SetMatrices would
  // use the matrices left by the previous run.
  globals.SetMatrix(viewId, glm::mat4(1.0f));
  globals.SetMatrix(projectionId, glm::mat4(1.0f));
  RenderTexture* target = nullptr;
  // Points at the rect inside the recorded command, which stays valid because the loop never
  // changes _commands. Null means no scissor is in force.
  const TexelRect* scissor = nullptr;
  // Copies and clears end the GL scissor; draws after them get it back.
  const auto restoreScissor = [&scissor] {
    if (scissor) Graphics::EnableScissorRect(*scissor);
  };
  for (const Command& c : _commands) {
    switch (c.kind) {
      case Kind::SetTarget:
        target = c.target;
        Graphics::SetRenderTarget(target);
        break;
      case Kind::ClearTarget:
        Graphics::ClearRenderTarget(c.clearDepth, c.clearColor, c.color);
        // For example, with the commands scissor, clear, draw, the clear covers the whole target
        // and this puts the rect back so the draw is still limited to it.
        restoreScissor();
        break;
      case Kind::SetMatrices:
        globals.SetMatrix(viewId, c.view);
        globals.SetMatrix(projectionId, c.projection);
        break;
      case Kind::DrawRenderer:
        // A renderer that has no mesh to draw at this moment is skipped, and the rest of the
        // buffer still runs.
        if (const Mesh* mesh = c.renderer->GetDrawMesh())
          Graphics::DrawMesh(*mesh, c.renderer->GetTransform().GetLocalToWorldMatrix(), *c.material, c.subMesh, c.pass,
                             nullptr, &globals);
        break;
      case Kind::Blit:
        Graphics::Blit(*c.source, *c.target);
        // A copy leaves its target bound; the recorded target stays current for what follows.
        if (target) Graphics::SetRenderTarget(target);
        restoreScissor();
        break;
      case Kind::CopyTexture:
        Graphics::CopyTexture(*c.copySource, c.rect, *c.target);
        if (target) Graphics::SetRenderTarget(target);
        restoreScissor();
        break;
      case Kind::Scissor:
        scissor = &c.rect;
        Graphics::EnableScissorRect(c.rect);
        break;
      case Kind::NoScissor:
        scissor = nullptr;
        Graphics::DisableScissorRect();
        break;
    }
  }
  // A scissor the buffer left on is ended here, so it does not limit drawing done after the run.
  if (scissor) Graphics::DisableScissorRect();
}

}  // namespace engine
