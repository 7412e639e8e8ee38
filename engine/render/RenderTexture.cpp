/*
 * Holds a colour image, with optional depth, whose storage is made on first use: CPU texels while
 * a CpuGraphicsDevice is current, GL objects otherwise. The GL getters go through EnsureCreated,
 * which rebuilds the objects when the current share group differs from the one they were made in.
 * Framebuffers are kept per context. Once NoteWrittenOnPartner has recorded a drawing context,
 * GetNativeTexture may hand the main context a twin texture, while GetDrawnTexture still gives the
 * one drawn to.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/ContextScope.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/DisplayTwins.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

// Sizes below 1 become 1, and any positive depthBits selects the 24-bit depth buffer.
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
  return _texture != 0 && _group == GraphicsDevice::CurrentShareGroup();
}

CpuTexels* RenderTexture::GetCpuStore() const {
  CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current();
  if (!cpu) return nullptr;
  // A store belongs to one device; under another device it is replaced by a new one with its own
  // id, and the old texels are dropped.
  if (!_cpuTexels || _cpuDevice != cpu) {
    _cpuDevice = cpu;
    _cpuTexels = std::make_unique<CpuTexels>(_width, _height, cpu->NextStoreId());
  }
  return _cpuTexels.get();
}

// The view points into the store, so it must not be used after Release or after a change of device
// replaces the store.
CpuTexelView RenderTexture::GetCpuTexels() const {
  const CpuTexels* texels = GetCpuStore();
  if (!texels) return {};
  return {texels->width, texels->height, 4, texels->rgba.data()};
}

void RenderTexture::Release() {
  if (CpuGraphicsDevice* cpu = CpuGraphicsDevice::Current()) cpu->Forget(*this);
  _cpuTexels.reset();
  _cpuDevice = nullptr;
  GraphicsDevice::ForgetTarget(this);
  // GL names have meaning only within their share group; deleting them under another group could
  // hit unrelated objects.
  if (_group && _group == GraphicsDevice::CurrentShareGroup()) {
    // Framebuffers belong to the context that made them: each is deleted there.
    for (const Framebuffer& framebuffer : _framebuffers)
      ContextScope::DeleteOn(framebuffer.context, framebuffer.name,
                             [](std::uint32_t name) { glDeleteFramebuffers(1, &name); });
    if (_twins) _twins->Free();
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_texture) glDeleteTextures(1, &_texture);
  }
  _twins.reset();
  _drawnOn = nullptr;
  for (Framebuffer& framebuffer : _framebuffers) framebuffer = {};
  _group = nullptr;
  _texture = _depth = 0;
}

bool RenderTexture::EnsureCreated() const {
  void* group = GraphicsDevice::CurrentShareGroup();
  if (!group) return false;
  if (_group == group && _texture) return true;
  // The group and texture must be set before GetNativeFramebuffer is called below, since it calls
  // back into this method when either does not match. Names from an earlier group are forgotten,
  // not deleted, because they mean nothing here.
  _group = group;
  _texture = _depth = 0;
  _drawnOn = nullptr;
  _twins.reset();
  GraphicsDevice::ForgetTarget(this);
  for (Framebuffer& framebuffer : _framebuffers) framebuffer = {};

  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ApplySamplerState();
  if (_depthBits > 0) {
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
  }
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const GLuint framebuffer = GetNativeFramebuffer();
  const bool complete = framebuffer != 0;
  if (complete) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Storage allocated without data has undefined contents, so it is cleared to transparent
    // black. The scissor test is turned off because it would limit the clear to its rectangle.
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | (_depthBits ? GL_DEPTH_BUFFER_BIT : 0));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    // Drops the partly built objects, so a later call starts from nothing.
    const_cast<RenderTexture*>(this)->Release();
    return false;
  }
  return true;
}

void RenderTexture::ApplySamplerStateToAll() const {
  glBindTexture(GL_TEXTURE_2D, _texture);
  ApplySamplerState();
  if (_twins)
    for (int slot = 0; slot < 2; ++slot)
      if (const std::uint32_t twin = _twins->GetName(slot)) {
        glBindTexture(GL_TEXTURE_2D, twin);
        ApplySamplerState();
      }
}

std::uint32_t RenderTexture::GetNativeTexture() const {
  if (!EnsureCreated()) return 0;
  // Comes before the twin is chosen, so that existing twins receive the new sampler state as well.
  if (SamplerStateDirty()) ApplySamplerStateToAll();
  if (_drawnOn) {
    // Drawn on the partner: the main context samples the twin of this frame,
    // brought up to date first. Twins are made for what the main context samples
    // only (not for the swap textures strokes read on the partner).
    GraphicsDevice* device = GraphicsDevice::Current();
    // Only the main context whose partner did the drawing gets a twin; other contexts, or a twin
    // that comes back as 0, fall through to the texture itself.
    if (device && !device->IsPartner() && device->GetPartnerContext() == _drawnOn) {
      if (!_twins) {
        _twins = std::make_unique<DisplayTwins>(_drawnOn);
        device->AddTwinned(const_cast<RenderTexture*>(this));
      }
      const std::uint32_t twin = _twins->ForDisplay(*this, *device);
      if (twin) return twin;
    }
  }
  return _texture;
}

std::uint32_t RenderTexture::GetDrawnTexture() const {
  return EnsureCreated() ? _texture : 0;
}

// Framebuffer objects are not shared between contexts, even within a share group, so each context
// gets its own, attached to the same texture and depth buffer.
std::uint32_t RenderTexture::GetNativeFramebuffer() const {
  if (!_texture || _group != GraphicsDevice::CurrentShareGroup()) {
    if (!EnsureCreated()) return 0;
  }
  void* context = GraphicsDevice::CurrentContext();
  for (const Framebuffer& framebuffer : _framebuffers)
    if (framebuffer.context == context && framebuffer.name) return framebuffer.name;
  Framebuffer* slot = &_framebuffers[0];
  // Prefers a slot that is empty or whose context no longer has a device.
  for (Framebuffer& framebuffer : _framebuffers)
    if (!framebuffer.name || !GraphicsDevice::Find(framebuffer.context)) {
      slot = &framebuffer;
      break;
    }
  GLint previous = 0;
  // The caller's binding is saved and put back, so asking for the framebuffer does not redirect
  // its drawing.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, name);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
  if (_depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // The slot is left unfilled on failure, so the next call tries again.
  if (!complete) {
    glDeleteFramebuffers(1, &name);
    return 0;
  }
  *slot = {context, name};
  return name;
}

void RenderTexture::NoteWrittenOnPartner(const TexelRect& rect, const GraphicsDevice& partner) {
  // An empty write leaves the record of where the image was drawn as it was.
  if (rect.IsEmpty()) return;
  _drawnOn = partner.GetContext();
  if (_twins) _twins->NoteWritten(rect);
}

}  // namespace engine
