#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CpuTexels.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ReadbackPool.h"

namespace engine {

class Mesh;
class Log;
class RenderTexture;
struct ReadbackState;

// The GL objects that everything drawn on one GL context shares: the built-in
// blit, overlay and error programs, a white texel, the full-screen triangle, the
// default framebuffer, and the pending GPU read-backs.
//
// GL itself is thread state of the process (a context is current or not), so the
// devices live in one process-wide table keyed by the current context, reached
// only through Current(). Whoever destroys a context calls Release first.
//
// A context may have an off-screen partner in its share group (RegisterPartner):
// render textures that the camera samples are drawn and read back there
// (OffscreenScope), so on a software rasterizer, whose contexts each keep their own
// queue, that work never waits for the camera's frame and the camera's frame never
// waits for it. Textures, buffers and programs belong to the share group (its main
// context names it); framebuffers and vertex arrays to one context.
class GraphicsDevice {
 public:
  // `group`: the share group's main context (`context` itself unless a partner).
  GraphicsDevice(void* context, void* group);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // The device of the GL context current on this thread (made on first use), or
  // nullptr when no context is current.
  static GraphicsDevice* Current();
  // The current GL (EGL) context, nullptr when none or while a CPU graphics device is current.
  static void* CurrentContext();
  // Forgets the device of `context`, deleting its objects when it is current.
  static void Release(void* context);
  // The device of `context` if one was made, else nullptr; never makes one.
  static GraphicsDevice* Find(void* context);
  // The share group of the current context (its main context), nullptr when none.
  static void* CurrentShareGroup();
  // Makes `partner` (a context sharing objects with `main`) the off-screen partner
  // of `main`; nullptr partner removes it.
  static void RegisterPartner(void* main, void* partner);

  void* GetContext() const { return _context; }
  // The main context of this context's share group (this one unless a partner).
  void* GetShareGroup() const { return _group; }
  // This is the off-screen partner of the share group's main context.
  bool IsPartner() const { return _group != _context; }
  // The partner of this main context, nullptr when it has none (or is one).
  void* GetPartnerContext() const { return _partner; }

  // Render textures drawn on the partner that this main context samples through
  // their display twins (see DisplayTwins); they add and remove themselves.
  void AddTwinned(RenderTexture* texture);
  void RemoveTwinned(const RenderTexture* texture);
  const std::vector<RenderTexture*>& GetTwinned() const { return _twinned; }
  // Which display twin the camera samples this frame (0 or 1), and the fence that
  // ends the main context's work of the frame before; BeginFrame turns them over.
  int GetDisplaySlot() const { return _displaySlot; }
  void*& FrameFence(int slot) { return _frameFences[slot]; }
  void BeginFrame() {
    _displaySlot ^= 1;
    ++_framesBegun;
  }
  // Frames begun so far, and the fence that ended the work submitted when the
  // latest one began (the frame before it), nullptr before the first.
  std::uint64_t GetFramesBegun() const { return _framesBegun; }
  void* GetSubmittedFence() const { return _frameFences[_displaySlot ^ 1]; }

  // The render texture the current draws go into (nullptr: the screen), and the
  // scissor rectangle when one clips them: kept so that draws on a partner can
  // note which texels they changed.
  void SetCurrentTarget(RenderTexture* target) { _target = target; }
  RenderTexture* GetCurrentTarget() const { return _target; }
  void SetScissor(const TexelRect* rect);
  // On a partner, notes that the current target's texels in `rect` (the scissor
  // when nullptr and one is set, else the whole target) were just drawn.
  void NoteTargetWrite(const TexelRect* rect = nullptr);
  // Clears every device's current target that is `texture` (it is going away).
  static void ForgetTarget(const RenderTexture* texture);

  // Where cameras without a target texture and the overlay draw: 0 for a window,
  // an off-screen framebuffer headless. Size in pixels.
  void SetDefaultFramebuffer(std::uint32_t framebuffer, int width, int height);
  std::uint32_t GetDefaultFramebuffer() const { return _defaultFramebuffer; }
  int GetDefaultWidth() const { return _defaultWidth; }
  int GetDefaultHeight() const { return _defaultHeight; }

  // Compiles and links a program from one source holding both stages (VERTEX and
  // FRAGMENT sections); 0 and `error` filled on failure.
  static std::uint32_t CompileProgram(std::string_view source, std::string& error);

  std::uint32_t GetWhiteTexture();
  // Opaque black texel (textures whose shader default is "black").
  std::uint32_t GetBlackTexture();
  std::uint32_t GetBlitProgram();
  std::uint32_t GetOverlayProgram();
  // The overlay's program for plain colour: the vertex colour, no texture read.
  std::uint32_t GetOverlayColorProgram();
  // The same for triangles whose corners share one colour.
  std::uint32_t GetOverlayFlatColorProgram();
  std::uint32_t GetErrorProgram();
  // Copies a texture region into a staging target (read-backs); its offset uniform.
  std::uint32_t GetReadbackCopyProgram();
  int GetReadbackCopyOffsetLocation() const { return _readbackCopyOffset; }
  // Binds the empty vertex array the full-screen triangle is drawn with.
  void BindEmptyVertexArray();
  // Draws the texels of texture `source` one for one into `region` of the bound
  // target (scissored, colour writes on; the scissor is off again afterwards). The
  // caller has bound the target and turned off depth, culling and blending.
  void DrawTexelCopy(std::uint32_t source, const TexelRect& region);

  // Scratch values of one draw (model matrices), reused so drawing allocates nothing.
  MaterialPropertyBlock& GetDrawBlock() { return _drawBlock; }

  // Uploads the mesh when it changed and draws one of its sub-meshes.
  void DrawMesh(const Mesh& mesh, int subMeshIndex);

  // Counts one draw call issued on this context (meshes, copies, overlay batches).
  void CountDrawCall() { ++_drawCalls; }
  // Draw calls issued on this context since it was made.
  std::uint64_t GetDrawCallCount() const { return _drawCalls; }

  // Read-backs waiting for their fence; polled once per frame.
  void AddPendingReadback(const std::shared_ptr<ReadbackState>& state);
  void PollReadbacks();
  int GetPendingReadbackCount() const { return static_cast<int>(_pending.size()); }
  // Read-back states of this context, reused once finished and unheld.
  ReadbackPool& GetReadbackPool() { return _readbacks; }

 private:
  void* _context;
  void* _group;
  void* _partner = nullptr;
  RenderTexture* _target = nullptr;
  TexelRect _scissor;
  bool _scissorOn = false;
  std::vector<RenderTexture*> _twinned;
  int _displaySlot = 0;
  std::uint64_t _framesBegun = 0;
  void* _frameFences[2] = {nullptr, nullptr};
  std::uint32_t _defaultFramebuffer = 0;
  int _defaultWidth = 0;
  int _defaultHeight = 0;
  std::uint32_t _white = 0;
  std::uint32_t _black = 0;
  std::uint32_t _blit = 0;
  std::uint32_t _overlay = 0;
  std::uint32_t _overlayColor = 0;
  std::uint32_t _overlayFlatColor = 0;
  std::uint32_t _error = 0;
  std::uint32_t _readbackCopy = 0;
  int _readbackCopyOffset = -1;
  std::uint32_t _emptyVao = 0;
  std::vector<std::weak_ptr<ReadbackState>> _pending;
  ReadbackPool _readbacks;
  MaterialPropertyBlock _drawBlock;
  std::uint64_t _drawCalls = 0;
  // Interleaved vertex data of the mesh being uploaded.
  std::vector<float> _upload;
};

}  // namespace engine
