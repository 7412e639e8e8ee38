#include "engine/render/GpuReadback.h"

#include "engine/render/ContextScope.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ReadbackPool.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

GpuReadbackRequest Failed() {
  auto state = std::make_shared<ReadbackState>();
  state->done = state->error = true;
  return GpuReadbackRequest(std::move(state));
}

// A staging texture of the region's size with its framebuffer, made or kept.
bool PrepareStaging(ReadbackState& state, int width, int height) {
  if (state.stagingTexture && state.stagingWidth == width && state.stagingHeight == height) return true;
  if (!state.stagingTexture) glGenTextures(1, &state.stagingTexture);
  if (!state.stagingFramebuffer) glGenFramebuffers(1, &state.stagingFramebuffer);
  glBindTexture(GL_TEXTURE_2D, state.stagingTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.stagingFramebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state.stagingTexture, 0);
  const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  state.stagingWidth = complete ? width : 0;
  state.stagingHeight = complete ? height : 0;
  return complete;
}

}  // namespace

GpuReadbackRequest GpuReadback::Request(const Texture& texture, int mipIndex, int x, int width, int y, int height,
                                        int z, int depth, ReadbackFormat format) {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    // The texels are on the CPU already: the request is done at once.
    if (mipIndex != 0 || z != 0 || depth != 1) return Failed();
    std::shared_ptr<ReadbackState> state = cpu->GetReadbackPool().Acquire();
    state->width = width;
    state->height = height;
    state->format = format;
    state->done = true;
    state->error = !cpu->Read(texture, x, y, width, height, format, state->data);
    return GpuReadbackRequest(std::move(state));
  }
  // Read on the off-screen partner when there is one: the texture was drawn there,
  // and the copy and its read then wait for nothing of the camera's frame.
  const ContextScope offscreen(ContextScope::Offscreen());
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return Failed();
  if (mipIndex != 0 || z != 0 || depth != 1 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x + width > texture.GetWidth() || y + height > texture.GetHeight())
    return Failed();
  const auto* drawn = dynamic_cast<const RenderTexture*>(&texture);
  if (device->IsPartner() && drawn) {
    // On the partner only its own few small draws can be queued: the texels are
    // read at once, which waits for those alone, and the request is done, as on
    // the CPU device (answered in the frame it is asked in).
    const GLuint framebuffer = drawn->GetNativeFramebuffer();
    if (!framebuffer) return Failed();
    std::shared_ptr<ReadbackState> state = device->GetReadbackPool().Acquire();
    state->width = width;
    state->height = height;
    state->format = format;
    state->ReadFramebuffer(framebuffer, x, y);
    state->done = true;
    return GpuReadbackRequest(std::move(state));
  }
  const GLuint name = texture.GetNativeTexture();
  const GLuint program = device->GetReadbackCopyProgram();
  if (!name || !program) return Failed();

  // The region is drawn into a staging texture now, queued behind the work that
  // made it (a read of the texture itself would wait for all of that), and read
  // once the fence after the draw has signalled: never waiting on the way.
  std::shared_ptr<ReadbackState> state = device->GetReadbackPool().Acquire();
  state->context = device->GetContext();
  state->width = width;
  state->height = height;
  state->format = format;
  GLint previousDraw = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!PrepareStaging(*state, width, height)) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    state->done = state->error = true;
    return GpuReadbackRequest(std::move(state));
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state->stagingFramebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(program);
  glUniform2i(device->GetReadbackCopyOffsetLocation(), x, y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name);
  device->BindEmptyVertexArray();
  device->CountDrawCall();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  state->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Submit now so the fence can signal without anyone waiting on it.
  glFlush();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (!state->fence) {
    state->done = state->error = true;
    return GpuReadbackRequest(std::move(state));
  }
  state->done = false;
  device->AddPendingReadback(state);
  return GpuReadbackRequest(std::move(state));
}

GpuReadbackRequest GpuReadback::Request(const Texture& texture, ReadbackFormat format) {
  return Request(texture, 0, 0, texture.GetWidth(), 0, texture.GetHeight(), 0, 1, format);
}

void GpuReadback::PollPending() {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return;
  device->PollReadbacks();
  GraphicsDevice* partner = GraphicsDevice::Find(device->GetPartnerContext());
  if (partner && partner->GetPendingReadbackCount() > 0) {
    const ContextScope offscreen(partner->GetContext());
    partner->PollReadbacks();
  }
}

}  // namespace engine
