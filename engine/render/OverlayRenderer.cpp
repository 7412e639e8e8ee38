#include "engine/render/OverlayRenderer.h"

#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"

namespace engine {

// The overlay's vertex buffer on the context it was made on.
struct OverlayRenderer::Gpu {
  void* context = nullptr;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  std::size_t capacity = 0;

  ~Gpu() {
    if (context && context == GraphicsDevice::CurrentContext()) {
      glDeleteVertexArrays(1, &vertexArray);
      glDeleteBuffers(1, &vertexBuffer);
    }
  }
};

OverlayRenderer::OverlayRenderer(Scene& scene) : SceneSystem(scene) {}

OverlayRenderer::~OverlayRenderer() = default;

OverlayRenderer::Batch& OverlayRenderer::BatchFor(const Texture* texture) {
  if (_batches.empty() || _batches.back().texture != texture)
    _batches.push_back({texture, static_cast<std::uint32_t>(_vertices.size()), 0});
  return _batches.back();
}

void OverlayRenderer::DrawTriangles(std::span<const OverlayVertex> vertices, const Texture* texture) {
  const std::size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  Batch& batch = BatchFor(texture);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
  batch.vertexCount += static_cast<std::uint32_t>(count);
}

void OverlayRenderer::DrawTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                                   const Texture* texture) {
  const OverlayVertex vertices[3] = {a, b, c};
  DrawTriangles(vertices, texture);
}

void OverlayRenderer::DrawQuad(vec2 bottomLeft, vec2 bottomRight, vec2 topRight, vec2 topLeft, vec4 color,
                               const Texture* texture, vec4 uvRect) {
  const OverlayVertex bl{bottomLeft, vec2(uvRect.x, uvRect.y), color};
  const OverlayVertex br{bottomRight, vec2(uvRect.z, uvRect.y), color};
  const OverlayVertex tr{topRight, vec2(uvRect.z, uvRect.w), color};
  const OverlayVertex tl{topLeft, vec2(uvRect.x, uvRect.w), color};
  const OverlayVertex vertices[6] = {bl, br, tr, bl, tr, tl};
  DrawTriangles(vertices, texture);
}

void OverlayRenderer::DrawRect(vec2 min, vec2 max, vec4 color, const Texture* texture, vec4 uvRect,
                               float rotationDegrees) {
  DrawRect(min, max, color, texture, uvRect, rotationDegrees, (min + max) * 0.5f);
}

void OverlayRenderer::DrawRect(vec2 min, vec2 max, vec4 color, const Texture* texture, vec4 uvRect,
                               float rotationDegrees, vec2 pivot) {
  const float radians = rotationDegrees * Math::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  auto turn = [&](vec2 p) {
    const vec2 d = p - pivot;
    return pivot + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  DrawQuad(turn(min), turn(vec2(max.x, min.y)), turn(max), turn(vec2(min.x, max.y)), color, texture, uvRect);
}

void OverlayRenderer::Flush() {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (device && !_vertices.empty() && device->GetOverlayProgram()) {
    if (!_gpu || _gpu->context != device->GetContext()) {
      _gpu = std::make_unique<Gpu>();
      _gpu->context = device->GetContext();
      glGenVertexArrays(1, &_gpu->vertexArray);
      glGenBuffers(1, &_gpu->vertexBuffer);
      glBindVertexArray(_gpu->vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
      constexpr GLsizei kStride = sizeof(OverlayVertex);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    }
    glBindVertexArray(_gpu->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
    const std::size_t bytes = _vertices.size() * sizeof(OverlayVertex);
    if (bytes > _gpu->capacity) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _vertices.data(), GL_STREAM_DRAW);
      _gpu->capacity = bytes;
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    }

    const int width = device->GetDefaultWidth(), height = device->GetDefaultHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, device->GetDefaultFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint program = device->GetOverlayProgram();
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "u_ScreenSize"), static_cast<float>(std::max(width, 1)),
                static_cast<float>(std::max(height, 1)));
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : _batches) {
      const GLuint name = batch.texture ? batch.texture->GetNativeTexture() : 0;
      glBindTexture(GL_TEXTURE_2D, name ? name : device->GetWhiteTexture());
      device->CountDrawCall();
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  _vertices.clear();
  _batches.clear();
}

}  // namespace engine
