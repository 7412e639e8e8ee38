#include "engine/render/GpuReadbackRequest.h"

#include <cstring>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

ReadbackState::~ReadbackState() {
  if (context && context == GraphicsDevice::CurrentContext()) {
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
    if (pixelBuffer) glDeleteBuffers(1, &pixelBuffer);
  }
}

void ReadbackState::Poll() {
  if (done) return;
  if (context != GraphicsDevice::CurrentContext()) {
    // The context that holds the copy is gone or not current: nothing will come.
    done = error = true;
    return;
  }
  const GLenum status = glClientWaitSync(static_cast<GLsync>(fence), 0, 0);
  if (status == GL_TIMEOUT_EXPIRED) return;
  done = true;
  if (status == GL_WAIT_FAILED) {
    error = true;
  } else {
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pixelBuffer);
#if defined(__EMSCRIPTEN__)
    // WebGL maps buffers for writing only: the fence has signalled, so this copy
    // does not wait for the GPU.
    data.resize(texels * 4);
    glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(texels * 4), data.data());
    if (format == ReadbackFormat::RGB8) {
      // In place from the front: texel i moves from i * 4 to i * 3, never ahead of a later read.
      for (std::size_t i = 1; i < texels; ++i) std::memmove(&data[i * 3], &data[i * 4], 3);
      data.resize(texels * 3);
    }
#else
    const void* mapped =
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(texels * 4), GL_MAP_READ_BIT);
    if (!mapped) {
      error = true;
    } else {
      const auto* rgba = static_cast<const std::uint8_t*>(mapped);
      if (format == ReadbackFormat::RGBA8) {
        data.assign(rgba, rgba + texels * 4);
      } else {
        data.resize(texels * 3);
        for (std::size_t i = 0; i < texels; ++i) std::memcpy(&data[i * 3], &rgba[i * 4], 3);
      }
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
#endif
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  glDeleteSync(static_cast<GLsync>(fence));
  fence = nullptr;
  glDeleteBuffers(1, &pixelBuffer);
  pixelBuffer = 0;
}

}  // namespace engine
