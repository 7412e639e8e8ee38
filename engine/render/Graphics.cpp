/*
 * Draws, copies and clears at once, on a current CPU device first and otherwise on the device of
 * the current GL context. The GL paths share one pattern: get the device, bind the target, set the
 * fixed state the operation depends on, draw, then call NoteTargetWrite so a partner context knows
 * which texels changed. The device's recorded target and scissor must follow the GL state, because
 * NoteTargetWrite reads that record. Blits and texture copies switch to the off-screen context for
 * their duration, while target changes, clears and mesh draws stay on the current one.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <array>

#include "engine/render/CommandBuffer.h"
#include "engine/render/ContextScope.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

// Records the target and binds it in one step, so NoteTargetWrite later reports against the
// framebuffer the draws really hit. The viewport is set with each bind because GL keeps the old
// one when the framebuffer changes.
void BindTarget(GraphicsDevice& device, RenderTexture* target) {
  device.SetCurrentTarget(target);
  if (target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->GetNativeFramebuffer());
    glViewport(0, 0, target->GetWidth(), target->GetHeight());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, device.GetDefaultFramebuffer());
    glViewport(0, 0, device.GetDefaultWidth(), device.GetDefaultHeight());
  }
}

// Fixed state for full-target copies: no depth, no culling, no blending.
void CopyState(GraphicsDevice& device) {
  // The record is cleared together with GL's scissor test; otherwise a partner would note only the
  // old rectangle although the copy reaches further.
  device.SetScissor(nullptr);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
}

}  // namespace

bool Graphics::IsAvailable() {
  // Asks for the context, not the device, because GraphicsDevice::Current() would create a device
  // on first use.
  return CpuGraphicsDevice::Current() || GraphicsDevice::CurrentContext() != nullptr;
}

void Graphics::Blit(const Texture& source, RenderTexture& target) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    cpu->Blit(source, target);
    return;
  }
  // Render textures are drawn on the off-screen partner when there is one.
  const ContextScope offscreen(ContextScope::Offscreen());
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device || !target.GetNativeFramebuffer()) return;
  // Only a different render texture of equal size that has a framebuffer takes the direct copy. A
  // plain texture, a size change or a source equal to the target goes on to the draw below.
  const auto* sourceTarget = dynamic_cast<const RenderTexture*>(&source);
  if (sourceTarget && sourceTarget != &target && sourceTarget->GetWidth() == target.GetWidth() &&
      sourceTarget->GetHeight() == target.GetHeight() && sourceTarget->GetNativeFramebuffer()) {
    // Render textures of one size share their format: a framebuffer copy moves the
    // texels as they are, without a draw (a software rasterizer copies the memory
    // instead of binning and shading a pass over the target).
    BindTarget(*device, &target);
    // glBlitFramebuffer obeys the scissor test, so a rectangle left on would cut the copy short.
    device->SetScissor(nullptr);
    glDisable(GL_SCISSOR_TEST);
    // BindTarget has pointed both the read and the draw binding at the target. Only the read side
    // moves to the source, and it goes back after the copy so the two agree again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sourceTarget->GetNativeFramebuffer());
    const GLint width = target.GetWidth(), height = target.GetHeight();
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetNativeFramebuffer());
    device->NoteTargetWrite();
    return;
  }
  const GLuint sourceName = source.GetNativeTexture();
  const GLuint program = device->GetBlitProgram();
  if (!program) return;
  BindTarget(*device, &target);
  CopyState(*device);
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  // A source without a GL texture has name 0; the white texel is drawn in its place.
  glBindTexture(GL_TEXTURE_2D, sourceName ? sourceName : device->GetWhiteTexture());
  device->BindEmptyVertexArray();
  device->CountDrawCall();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  device->NoteTargetWrite();
}

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material& material, int pass) {
  // The CPU device draws meshes only: a material copy draws nothing there.
  if (CpuGraphicsDevice::Current()) return;
  const ContextScope offscreen(ContextScope::Offscreen());
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device || !target.GetNativeFramebuffer() || !material.GetShader()) return;
  static const int mainTexId = Shader::PropertyToID("_MainTex");
  MaterialPropertyBlock& block = device->GetDrawBlock();
  // DrawMesh uses the same scratch block, so values left by an earlier draw must go first.
  block.Clear();
  block.SetTextureRef(mainTexId, &source);
  BindTarget(*device, &target);
  // Earlier layers win, so the source takes precedence over a _MainTex held by the material, which
  // itself stays unchanged.
  const std::array<const MaterialPropertyBlock*, 2> layers = {&block, &material.GetProperties()};
  if (!material.GetShader()->Bind(pass, layers)) return;
  // These come after Bind so that culling and depth testing are off whatever state it leaves.
  // Blending is not touched here.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  device->BindEmptyVertexArray();
  device->CountDrawCall();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  device->NoteTargetWrite();
}

void Graphics::CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    cpu->CopyTexture(source, region, target);
    return;
  }
  const ContextScope offscreen(ContextScope::Offscreen());
  GraphicsDevice* device = GraphicsDevice::Current();
  // Source and target must differ, since sampling a texture while drawing into it is undefined in
  // GL.
  if (!device || &source == &target || !target.GetNativeFramebuffer() || !source.GetNativeTexture()) return;
  const int x0 = std::max(region.x0, 0), y0 = std::max(region.y0, 0);
  // A region of x -2 to 10 with a source 8 wide and a target 6 wide is clipped to x 0 to 6. An
  // empty result returns before any state changes.
  const int x1 = std::min({region.x1, source.GetWidth(), target.GetWidth()});
  const int y1 = std::min({region.y1, source.GetHeight(), target.GetHeight()});
  if (x1 <= x0 || y1 <= y0) return;
  const GLuint program = device->GetReadbackCopyProgram();
  if (!program) return;
  BindTarget(*device, &target);
  CopyState(*device);
  const TexelRect copied{x0, y0, x1, y1};
  device->DrawTexelCopy(source.GetNativeTexture(), copied);
  // DrawTexelCopy scissors in GL without recording it, so the rectangle is passed here; without it
  // the whole target would be noted as changed.
  device->NoteTargetWrite(&copied);
}

void Graphics::EnableScissorRect(const TexelRect& rect) {
  if (CpuGraphicsDevice::Current()) return;
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return;
  device->SetScissor(&rect);
  glEnable(GL_SCISSOR_TEST);
  // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one: x0 10 and x1
  // 4 give width 0, and no fragment passes.
  glScissor(rect.x0, rect.y0, std::max(rect.x1 - rect.x0, 0), std::max(rect.y1 - rect.y0, 0));
}

void Graphics::DisableScissorRect() {
  if (CpuGraphicsDevice::Current()) return;
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return;
  device->SetScissor(nullptr);
  glDisable(GL_SCISSOR_TEST);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  buffer.Execute();
}

void Graphics::SetRenderTarget(RenderTexture* target) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    cpu->SetRenderTarget(target);
    return;
  }
  if (GraphicsDevice* device = GraphicsDevice::Current()) BindTarget(*device, target);
}

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, vec4 color) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    // The CPU device gets the colour clear only; a depth-only request does nothing there.
    if (clearColor) cpu->ClearRenderTarget(color);
    return;
  }
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return;
  GLbitfield mask = 0;
  if (clearColor) {
    // glClear obeys the colour mask, the depth mask and the scissor test, so a mask left closed by
    // an earlier draw would hold the clear back. They stay open afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.x, color.y, color.z, color.w);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glDisable(GL_SCISSOR_TEST);
  device->SetScissor(nullptr);
  if (mask) glClear(mask);
  if (clearColor) device->NoteTargetWrite();
}

void Graphics::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int subMeshIndex,
                        int shaderPass, const MaterialPropertyBlock* overrides, const MaterialPropertyBlock* globals) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    // The model matrix is passed as an argument on this path, so no matrix layer is needed.
    // shaderPass is not used here.
    const std::array<const MaterialPropertyBlock*, 3> layers = {overrides, &material.GetProperties(), globals};
    cpu->DrawMesh(mesh, model, material, subMeshIndex, layers);
    return;
  }
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return;
  static const int modelId = Shader::PropertyToID("u_Model");
  static const int normalId = Shader::PropertyToID("u_NormalMatrix");
  static const int viewId = Shader::PropertyToID("u_View");
  static const int projectionId = Shader::PropertyToID("u_Projection");
  MaterialPropertyBlock& block = device->GetDrawBlock();
  block.Clear();
  block.SetMatrix(modelId, model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
  // stretching x by 2 scales a normal's x by 0.5.
  block.SetMatrix(normalId, glm::transpose(glm::inverse(model)));
  const std::array<const MaterialPropertyBlock*, 4> layers = {&block, overrides, &material.GetProperties(), globals};
  Shader* shader = material.GetShader().get();
  // Without a shader one pass is assumed, so the default shaderPass of -1 still draws the error
  // colour once. With 3 passes, -1 runs passes 0 to 2, while 1 runs pass 1 alone.
  const int passes = shader ? shader->GetPassCount() : 1;
  const int first = shaderPass < 0 ? 0 : shaderPass;
  const int last = shaderPass < 0 ? passes - 1 : shaderPass;
  for (int pass = first; pass <= last; ++pass) {
    if (!shader || !shader->Bind(pass, layers)) {
      // Missing or broken shader: magenta, so the fault shows without stopping the game.
      const GLuint program = device->GetErrorProgram();
      if (!program) return;
      glUseProgram(program);
      // No pass state can be relied on after a failed Bind, so blending and depth are set by hand.
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      // Without globals both matrices are identity, and the model matrix alone places the mesh in
      // clip space.
      const glm::mat4 view = globals ? globals->GetMatrix(viewId) : glm::mat4(1.0f);
      const glm::mat4 projection = globals ? globals->GetMatrix(projectionId) : glm::mat4(1.0f);
      glUniformMatrix4fv(glGetUniformLocation(program, "u_Model"), 1, GL_FALSE, &model[0][0]);
      glUniformMatrix4fv(glGetUniformLocation(program, "u_View"), 1, GL_FALSE, &view[0][0]);
      glUniformMatrix4fv(glGetUniformLocation(program, "u_Projection"), 1, GL_FALSE, &projection[0][0]);
    }
    device->DrawMesh(mesh, subMeshIndex);
  }
  // One note covers all passes, since they share the target and the scissor.
  device->NoteTargetWrite();
}

}  // namespace engine
