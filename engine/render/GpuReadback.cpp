#include "engine/render/GpuReadback.h"

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

GpuReadbackRequest Failed() {
  auto state = std::make_shared<ReadbackState>();
  state->done = state->error = true;
  return GpuReadbackRequest(std::move(state));
}

}  // namespace

GpuReadbackRequest GpuReadback::Request(const Texture& texture, int mipIndex, int x, int width, int y, int height,
                                        int z, int depth, ReadbackFormat format) {
  if (const CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) {
    // The texels are on the CPU already: the request is done at once.
    if (mipIndex != 0 || z != 0 || depth != 1) return Failed();
    auto state = std::make_shared<ReadbackState>();
    state->width = width;
    state->height = height;
    state->format = format;
    state->done = true;
    state->error = !cpu->Read(texture, x, y, width, height, format, state->data);
    return GpuReadbackRequest(std::move(state));
  }
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return Failed();
  if (mipIndex != 0 || z != 0 || depth != 1 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x + width > texture.GetWidth() || y + height > texture.GetHeight())
    return Failed();
  const GLuint name = texture.GetNativeTexture();
  if (!name) return Failed();

  GLint previousRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  auto state = std::make_shared<ReadbackState>();
  state->context = device->GetContext();
  state->width = width;
  state->height = height;
  state->format = format;
  if (complete) {
    glGenBuffers(1, &state->pixelBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, state->pixelBuffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    state->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Submit now so the fence can signal without anyone waiting on it.
    glFlush();
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
  glDeleteFramebuffers(1, &framebuffer);
  if (!complete || !state->fence) return Failed();
  device->AddPendingReadback(state);
  return GpuReadbackRequest(std::move(state));
}

GpuReadbackRequest GpuReadback::Request(const Texture& texture, ReadbackFormat format) {
  return Request(texture, 0, 0, texture.GetWidth(), 0, texture.GetHeight(), 0, 1, format);
}

void GpuReadback::PollPending() {
  if (GraphicsDevice* device = GraphicsDevice::Current()) device->PollReadbacks();
}

}  // namespace engine
