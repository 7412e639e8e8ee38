#include "engine/render/GpuReadbackRequest.h"

#include <cstring>

#include "engine/render/ContextScope.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

ReadbackState::~ReadbackState() {
  if (context && context == GraphicsDevice::CurrentContext()) {
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
    if (stagingFramebuffer) glDeleteFramebuffers(1, &stagingFramebuffer);
    if (stagingTexture) glDeleteTextures(1, &stagingTexture);
  }
}

void ReadbackState::Poll() {
  if (done) return;
  if (context && context != GraphicsDevice::CurrentContext()) {
    // Asked on the off-screen partner of the current context: polled there.
    GraphicsDevice* current = GraphicsDevice::Current();
    if (current && current->GetPartnerContext() == context) {
      const ContextScope offscreen(context);
      Poll();
      return;
    }
  }
  if (!context || context != GraphicsDevice::CurrentContext()) {
    // The context that holds the copy is gone or not current: nothing will come.
    done = error = true;
    return;
  }
  // On a partner the fence covers only its own few small draws (strokes and
  // copies), none of the camera's frame: waiting for it answers the read-back in
  // the frame it was asked in, at the cost of those draws. On a single context the
  // fence also covers the frame, so it is only tested.
  GraphicsDevice* device = GraphicsDevice::Current();
  const bool partner = device && device->IsPartner();
  const GLuint64 timeout = partner ? 5'000'000'000ull : 0;
  const GLenum status = glClientWaitSync(static_cast<GLsync>(fence), partner ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, timeout);
  if (status == GL_TIMEOUT_EXPIRED) return;
  done = true;
  glDeleteSync(static_cast<GLsync>(fence));
  fence = nullptr;
  if (status == GL_WAIT_FAILED) {
    error = true;
    return;
  }
  // The staging texture's drawing is finished: reading it does not wait for the
  // work queued since.
  ReadFramebuffer(stagingFramebuffer, 0, 0);
}

void ReadbackState::ReadFramebuffer(std::uint32_t framebuffer, int x, int y) {
  // The bytes land in RGBA and are packed to RGB in place.
  const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  data.resize(texels * 4);
  GLint previousRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
  error = glGetError() != GL_NO_ERROR;
  if (format == ReadbackFormat::RGB8) {
    for (std::size_t i = 1; i < texels; ++i) std::memmove(&data[i * 3], &data[i * 4], 3);
    data.resize(texels * 3);
  }
}

}  // namespace engine
