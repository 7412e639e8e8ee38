/*
 * Draws Dear ImGui's draw lists straight onto the default framebuffer through OpenGL. Draw first
 * goes through Prepare, which builds the program, vertex layout, buffers and font texture on first
 * use and again whenever the device's GL context changes. The buffers are refilled for each draw
 * list, while the font texture is uploaded once per context. The ImGui context has to be current
 * during Draw, because Prepare reads its font atlas.
 */
#include "engine/debugui/DebugUiRenderer.h"

// The browser build has no Dear ImGui: web/DebugUiRendererWeb.cpp stands in.
#if !defined(__EMSCRIPTEN__)

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

namespace {

// Positions in pixels from the top-left; colours packed as bytes.
constexpr const char* ProgramSource = R"(
#ifdef VERTEX
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_ScreenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  vec2 p = a_position / u_ScreenSize * 2.0 - 1.0;
  gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
#endif
)";

}  // namespace

DebugUiRenderer::~DebugUiRenderer() {
  Free();
}

// GL names mean something only in the context that made them, so they are deleted only while that
// context is current; otherwise they are just forgotten. Zeroing the fields makes a second call
// harmless.
void DebugUiRenderer::Free() {
  if (_context && _context == GraphicsDevice::CurrentContext()) {
    if (_program) glDeleteProgram(_program);
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    // No zero check is needed here, since glDeleteBuffers ignores the name 0.
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
  }
  _context = nullptr;
  _program = _vertexArray = _vertexBuffer = _indexBuffer = _fontTexture = 0;
}

bool DebugUiRenderer::Prepare() {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return false;
  if (_context == device->GetContext()) return _program != 0;
  // Objects of another (gone) context are not ours to delete any more.
  _context = nullptr;
  // With _context already null this deletes nothing and only zeroes the old names.
  Free();
  // Stored before compiling, so a failed compile is remembered: later calls in this context return
  // false at once instead of compiling every frame.
  _context = device->GetContext();
  std::string error;
  _program = GraphicsDevice::CompileProgram(ProgramSource, error);
  if (!_program) return false;
  _screenSizeLocation = glGetUniformLocation(_program, "u_ScreenSize");
  _textureLocation = glGetUniformLocation(_program, "_MainTex");

  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  // The vertex array records the attribute pointers, each with the array buffer bound at that
  // moment, and the index buffer binding. It must therefore be bound first and unbound only after
  // the last of them is set.
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  constexpr GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalizes the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &_fontTexture);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Back to GL's default of 4, which other uploads may count on.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return true;
}

void DebugUiRenderer::Draw(const ImDrawData& data) {
  if (data.CmdListsCount == 0 || !Prepare()) return;
  GraphicsDevice* device = GraphicsDevice::Current();
  const int width = device->GetDefaultWidth(), height = device->GetDefaultHeight();
  if (width <= 0 || height <= 0) return;
  // The draw lists are laid out for the display size; scale them onto the framebuffer.
  const float scaleX = data.DisplaySize.x > 0.0f ? width / data.DisplaySize.x : 1.0f;
  // A display size of 800x600 on a 1600x1200 framebuffer gives a scale of 2 on both axes. Only the
  // clip rectangles need it, as the shader works in display units.
  const float scaleY = data.DisplaySize.y > 0.0f ? height / data.DisplaySize.y : 1.0f;

  glBindFramebuffer(GL_FRAMEBUFFER, device->GetDefaultFramebuffer());
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as source factor so an opaque target stays opaque: 0.5 drawn over 1.0 gives
  // 0.5 + 1.0 * 0.5 = 1.0.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(_program);
  glUniform2f(_screenSizeLocation, data.DisplaySize.x, data.DisplaySize.y);
  glUniform1i(_textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  // The index width is an ImGui build setting, so the GL type follows the size of ImDrawIdx.
  constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Indices count from the start of their own list's vertices, so both buffers are replaced
    // before that list's commands are drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& command : list->CmdBuffer) {
      // Callback commands are skipped, not called.
      if (command.UserCallback) continue;
      // Clip rectangle: display pixels from the top-left; GL's scissor counts from the bottom-left.
      const float x0 = std::max(command.ClipRect.x - data.DisplayPos.x, 0.0f) * scaleX;
      const float y0 = std::max(command.ClipRect.y - data.DisplayPos.y, 0.0f) * scaleY;
      const float x1 = std::min(command.ClipRect.z - data.DisplayPos.x, data.DisplaySize.x) * scaleX;
      const float y1 = std::min(command.ClipRect.w - data.DisplayPos.y, data.DisplaySize.y) * scaleY;
      // Nothing would be visible, and glScissor rejects a negative width or height.
      if (x1 <= x0 || y1 <= y0) continue;
      // With height 600, y0 100 and y1 250, the box starts at 350 from the bottom and is 150 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID()));
      // Texture id 0 selects the font atlas.
      glBindTexture(GL_TEXTURE_2D, texture ? texture : _fontTexture);
      // IdxOffset counts indices while GL wants bytes: offset 300 with 2-byte indices becomes 600.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                     reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glBindVertexArray(0);
  // Scissor and depth mask also limit glClear, so leaving them set would spoil a later clear.
  // Depth test and culling stay disabled.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine

#endif  // !defined(__EMSCRIPTEN__)
