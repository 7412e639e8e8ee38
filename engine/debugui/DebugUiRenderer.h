#pragma once

#include <cstddef>
#include <cstdint>

struct ImDrawData;

namespace engine {

// Draws Dear ImGui's draw lists with the engine's GL device onto the screen:
// alpha blended, clipped per command, no depth. Keeps its program, buffers and
// the font texture per GL context; does nothing without a current context.
class DebugUiRenderer {
 public:
  DebugUiRenderer() = default;
  ~DebugUiRenderer();
  DebugUiRenderer(const DebugUiRenderer&) = delete;
  DebugUiRenderer& operator=(const DebugUiRenderer&) = delete;

  // Draws one frame of the current ImGui context (whose font atlas it uploads once).
  void Draw(const ImDrawData& data);

 private:
  bool Prepare();
  void Free();

  void* _context = nullptr;
  std::uint32_t _program = 0;
  std::uint32_t _vertexArray = 0;
  std::uint32_t _vertexBuffer = 0;
  std::uint32_t _indexBuffer = 0;
  std::uint32_t _fontTexture = 0;
  int _screenSizeLocation = -1;
  int _textureLocation = -1;
};

}  // namespace engine
