#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ReadbackPool.h"

namespace engine {

class Mesh;
class Log;
struct ReadbackState;

// The GL objects that everything drawn on one GL context shares: the built-in
// blit, overlay and error programs, a white texel, the full-screen triangle, the
// default framebuffer, and the pending GPU read-backs.
//
// GL itself is thread state of the process (a context is current or not), so the
// devices live in one process-wide table keyed by the current context, reached
// only through Current(). Whoever destroys a context calls Release first.
class GraphicsDevice {
 public:
  explicit GraphicsDevice(void* context);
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

  void* GetContext() const { return _context; }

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
  std::uint32_t GetErrorProgram();
  // Copies a texture region into a staging target (read-backs); its offset uniform.
  std::uint32_t GetReadbackCopyProgram();
  int GetReadbackCopyOffsetLocation() const { return _readbackCopyOffset; }
  // Binds the empty vertex array the full-screen triangle is drawn with.
  void BindEmptyVertexArray();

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
  std::uint32_t _defaultFramebuffer = 0;
  int _defaultWidth = 0;
  int _defaultHeight = 0;
  std::uint32_t _white = 0;
  std::uint32_t _black = 0;
  std::uint32_t _blit = 0;
  std::uint32_t _overlay = 0;
  std::uint32_t _overlayColor = 0;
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
