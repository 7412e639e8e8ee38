#include "engine/debugui/DebugUiRenderer.h"

// The browser build has no Dear ImGui, so nothing is ever drawn here.
namespace engine {

DebugUiRenderer::~DebugUiRenderer() = default;

void DebugUiRenderer::Draw(const ImDrawData&) {
  _context = nullptr;
  _program = _vertexArray = _vertexBuffer = _indexBuffer = _fontTexture = 0;
  _screenSizeLocation = _textureLocation = -1;
}

}  // namespace engine
