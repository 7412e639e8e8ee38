#include "engine/render/DisplayTwins.h"

#include "engine/render/ContextScope.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

// Long enough for any frame; a lost GPU gives up rather than hangs.
constexpr GLuint64 kWaitNanoseconds = 5'000'000'000ull;

}  // namespace

void DisplayTwins::NoteWritten(const TexelRect& rect) {
  _stale[0].Add(rect);
  _stale[1].Add(rect);
}

void DisplayTwins::WaitAndDelete(void* fence) {
  if (!fence) return;
  glClientWaitSync(static_cast<GLsync>(fence), 0, kWaitNanoseconds);
  glDeleteSync(static_cast<GLsync>(fence));
}

void DisplayTwins::QueueWaitAndDelete(void* fence) {
  if (!fence) return;
  // The main context's following draws wait for the copies on the GPU side; this
  // thread goes on (the fence goes once nothing waits for it any more).
  glWaitSync(static_cast<GLsync>(fence), 0, GL_TIMEOUT_IGNORED);
  glDeleteSync(static_cast<GLsync>(fence));
}

std::uint32_t DisplayTwins::ForDisplay(const RenderTexture& source, GraphicsDevice& main) {
  const int slot = main.GetDisplaySlot();
  if (_names[slot] && _stale[slot].IsEmpty()) return _names[slot];
  void* fence = nullptr;
  {
    const ContextScope scope(_partner);
    GraphicsDevice* partner = GraphicsDevice::Current();
    if (!partner || !partner->IsPartner()) return 0;
    Refresh(slot, source);
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }
  QueueWaitAndDelete(fence);
  return _names[slot];
}

void DisplayTwins::BeginFrame(GraphicsDevice& main) {
  main.BeginFrame();
  const int slot = main.GetDisplaySlot();
  // The frame before the last one sampled this slot's twins: its work must be done
  // before the partner writes them (one frame in flight makes that so already).
  void*& previous = main.FrameFence(slot);
  WaitAndDelete(previous);
  previous = nullptr;
  bool stale = false;
  for (const RenderTexture* texture : main.GetTwinned()) {
    const DisplayTwins* twins = texture->GetDisplayTwins();
    if (twins && (!twins->_names[slot] || !twins->_stale[slot].IsEmpty())) stale = true;
  }
  if (stale && main.GetPartnerContext()) {
    // Copied before the frame before this one is submitted, so that the copies are
    // not queued behind its rasterizing.
    void* fence = nullptr;
    {
      const ContextScope scope(main.GetPartnerContext());
      GraphicsDevice* partner = GraphicsDevice::Current();
      if (partner && partner->IsPartner()) {
        for (const RenderTexture* texture : main.GetTwinned())
          if (DisplayTwins* twins = texture->GetDisplayTwins()) twins->Refresh(slot, *texture);
        fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
      }
    }
    QueueWaitAndDelete(fence);
  }
  // What the main context queued so far ends with the frame the next slot's twins
  // were last sampled in; making the fence submits that frame, which starts
  // rasterizing now, while this one is worked out.
  void*& next = main.FrameFence(slot ^ 1);
  if (!next) next = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void DisplayTwins::Refresh(int slot, const RenderTexture& source) {
  const int width = source.GetWidth(), height = source.GetHeight();
  if (!_names[slot]) {
    glGenTextures(1, &_names[slot]);
    glBindTexture(GL_TEXTURE_2D, _names[slot]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = source.GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = source.GetWrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _stale[slot] = {0, 0, width, height};
  }
  const TexelRect rect = _stale[slot];
  const GLuint texels = source.GetDrawnTexture();
  if (rect.IsEmpty() || !texels) return;
  // Read on the partner, which drew the texels (so the read waits only for its own
  // small draws), and uploaded: the twin is never a render target.
  if (!_readFramebuffer) glGenFramebuffers(1, &_readFramebuffer);
  GLint previousRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _readFramebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texels, 0);
  const int rectWidth = rect.x1 - rect.x0, rectHeight = rect.y1 - rect.y0;
  _texels.resize(static_cast<std::size_t>(rectWidth) * static_cast<std::size_t>(rectHeight) * 4);
  glReadPixels(rect.x0, rect.y0, rectWidth, rectHeight, GL_RGBA, GL_UNSIGNED_BYTE, _texels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
  glBindTexture(GL_TEXTURE_2D, _names[slot]);
  glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x0, rect.y0, rectWidth, rectHeight, GL_RGBA, GL_UNSIGNED_BYTE, _texels.data());
  _stale[slot] = {};
}

void DisplayTwins::Free() {
  if (GraphicsDevice::Find(_partner)) {
    const ContextScope scope(_partner);
    if (_readFramebuffer) glDeleteFramebuffers(1, &_readFramebuffer);
  }
  _readFramebuffer = 0;
  for (std::uint32_t& name : _names)
    if (name) glDeleteTextures(1, &name);
  _names[0] = _names[1] = 0;
}

}  // namespace engine
