#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(std::max(width, 1), std::max(height, 1)), _depthBits(depthBits > 0 ? 24 : 0) {}

RenderTexture::~RenderTexture() {
  Release();
}

bool RenderTexture::Create() {
  if (CpuGraphicsDevice::Current()) return GetCpuStore() != nullptr;
  return EnsureCreated();
}

bool RenderTexture::IsCreated() const {
  if (const CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) return _cpuTexels && _cpuDevice == cpu;
  return _texture != 0 && _context == GraphicsDevice::CurrentContext();
}

CpuTexels* RenderTexture::GetCpuStore() const {
  CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current();
  if (!cpu) return nullptr;
  if (!_cpuTexels || _cpuDevice != cpu) {
    _cpuDevice = cpu;
    _cpuTexels = std::make_unique<CpuTexels>(_width, _height, cpu->NextStoreId());
  }
  return _cpuTexels.get();
}

CpuTexelView RenderTexture::GetCpuTexels() const {
  const CpuTexels* texels = GetCpuStore();
  if (!texels) return {};
  return {texels->width, texels->height, 4, texels->rgba.data()};
}

void RenderTexture::Release() {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) cpu->Forget(*this);
  _cpuTexels.reset();
  _cpuDevice = nullptr;
  if (_context && _context == GraphicsDevice::CurrentContext()) {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_texture) glDeleteTextures(1, &_texture);
  }
  _context = nullptr;
  _texture = _framebuffer = _depth = 0;
}

bool RenderTexture::EnsureCreated() const {
  void* context = GraphicsDevice::CurrentContext();
  if (!context) return false;
  if (_context == context && _texture) return true;
  _context = context;
  _texture = _framebuffer = _depth = 0;

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ApplySamplerState();
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
  if (_depthBits > 0) {
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | (_depthBits ? GL_DEPTH_BUFFER_BIT : 0));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    const_cast<RenderTexture*>(this)->Release();
    return false;
  }
  return true;
}

std::uint32_t RenderTexture::GetNativeTexture() const {
  if (!EnsureCreated()) return 0;
  if (SamplerStateDirty()) {
    glBindTexture(GL_TEXTURE_2D, _texture);
    ApplySamplerState();
  }
  return _texture;
}

std::uint32_t RenderTexture::GetNativeFramebuffer() const {
  return EnsureCreated() ? _framebuffer : 0;
}

}  // namespace engine
