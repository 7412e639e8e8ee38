/*
 * Collects coloured and textured 2D triangles during a frame and draws them over the default
 * framebuffer in as few calls as their overlaps allow. The Draw methods all end in DrawTriangles,
 * which stores the vertices, a box per quad and a run that ties them to a batch of one texture.
 * Flush sorts the vertices by batch, uploads them, draws the batches in order and empties the
 * lists. Textures are held as plain pointers, so they must live until Flush.
 */
#include "engine/render/OverlayRenderer.h"

#include <algorithm>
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
  // Size in bytes of the buffer's storage on the GPU; it grows and does not shrink.
  std::size_t capacity = 0;

  // GL names mean something just on the context that made them. On another context the same
  // numbers may belong to other objects, so they are not deleted there.
  ~Gpu() {
    if (context && context == GraphicsDevice::CurrentContext()) {
      glDeleteVertexArrays(1, &vertexArray);
      glDeleteBuffers(1, &vertexBuffer);
    }
  }
};

OverlayRenderer::OverlayRenderer(Scene& scene) : SceneSystem(scene) {}

OverlayRenderer::~OverlayRenderer() = default;

bool OverlayRenderer::Box::Overlaps(const Box& other) const {
  // Boxes that only touch share no pixel: the fill rule gives an edge's pixels to one side.
  return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

// Tells whether the submission being added overlaps anything in the batch. Its boxes are those
// from firstBox to the end of the list, which no run covers yet. Batch bounds and run bounds rule
// out most work cheaply before boxes are compared pair by pair.
bool OverlayRenderer::BatchOverlaps(std::uint32_t batch, std::uint32_t firstBox, const Box& bounds) const {
  if (!_batches[batch].bounds.Overlaps(bounds)) return false;
  const std::size_t lastBox = _boxes.size();
  for (const Run& run : _runs) {
    if (run.batch != batch || !run.bounds.Overlaps(bounds)) continue;
    for (std::uint32_t a = run.firstBox; a < run.firstBox + run.boxCount; ++a)
      for (std::size_t b = firstBox; b < lastBox; ++b)
        if (_boxes[a].Overlaps(_boxes[b])) return true;
  }
  return false;
}

// Picks the batch for a submission. After one with texture A and one with B, a second A joins the
// first if it overlaps nothing in B, giving two draw calls; if it does overlap, it opens a third
// batch to stay on top of B. Overlap with its own batch does not matter, since runs there keep
// their order.
std::uint32_t OverlayRenderer::BatchFor(const Texture* texture, std::uint32_t firstBox, const Box& bounds) {
  // Walk back over the later batches; the submission may be drawn before a batch
  // only when it shares no pixel with it.
  for (std::size_t i = _batches.size(); i-- > 0;) {
    if (_batches[i].texture == texture) return static_cast<std::uint32_t>(i);
    if (BatchOverlaps(static_cast<std::uint32_t>(i), firstBox, bounds)) break;
  }
  _batches.push_back({texture, 0, bounds});
  return static_cast<std::uint32_t>(_batches.size() - 1);
}

void OverlayRenderer::DrawTriangles(std::span<const OverlayVertex> vertices, const Texture* texture) {
  // Leftover vertices that make no whole triangle are dropped: 8 vertices count as 6.
  const std::size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  const auto firstBox = static_cast<std::uint32_t>(_boxes.size());
  Box bounds{vertices[0].position, vertices[0].position};
  // Six vertices, normally one quad, share a box; a last lone triangle gets its own, so 9 vertices
  // give two boxes. Separate boxes keep a long line of text from blocking the empty space around
  // it.
  for (std::size_t quad = 0; quad < count; quad += 6) {
    Box box{vertices[quad].position, vertices[quad].position};
    for (std::size_t i = quad + 1; i < std::min(quad + 6, count); ++i) {
      box.min = glm::min(box.min, vertices[i].position);
      box.max = glm::max(box.max, vertices[i].position);
    }
    _boxes.push_back(box);
    bounds.min = glm::min(bounds.min, box.min);
    bounds.max = glm::max(bounds.max, box.max);
  }
  // The boxes must already be in the list, because BatchFor tests them from there.
  const std::uint32_t index = BatchFor(texture, firstBox, bounds);
  Batch& batch = _batches[index];
  batch.vertexCount += static_cast<std::uint32_t>(count);
  batch.bounds.min = glm::min(batch.bounds.min, bounds.min);
  batch.bounds.max = glm::max(batch.bounds.max, bounds.max);
  // Must come before the vertices are inserted: the present size of _vertices is the run's first
  // vertex.
  _runs.push_back({index, static_cast<std::uint32_t>(_vertices.size()), static_cast<std::uint32_t>(count), firstBox,
                   static_cast<std::uint32_t>(_boxes.size() - firstBox), bounds});
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
}

void OverlayRenderer::DrawTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                                   const Texture* texture) {
  const OverlayVertex vertices[3] = {a, b, c};
  DrawTriangles(vertices, texture);
}

// Splits the quad along the diagonal from bottom left to top right. uvRect holds the bottom-left
// corner in x, y and the top-right corner in z, w.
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
  // Turns a corner about the pivot, anticlockwise with y up: at 90 degrees about (0, 0), the point
  // (1, 0) goes to (0, 1).
  auto turn = [&](vec2 p) {
    const vec2 d = p - pivot;
    return pivot + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  DrawQuad(turn(min), turn(vec2(max.x, min.y)), turn(max), turn(vec2(min.x, max.y)), color, texture, uvRect);
}

// Compares colours within each triangle, not between triangles, so a batch of many colours can
// still pass. An empty range passes too.
bool OverlayRenderer::OneColorTriangles(std::uint32_t first, std::uint32_t count) const {
  for (std::uint32_t v = first; v + 2 < first + count; v += 3)
    if (_ordered[v].color != _ordered[v + 1].color || _ordered[v].color != _ordered[v + 2].color) return false;
  return true;
}

// Rebuilds _ordered so that each batch is one unbroken range, which a single draw call can cover.
// The vertex counts gathered by DrawTriangles are replaced here.
void OverlayRenderer::OrderByBatch() {
  _ordered.clear();
  _firstVertex.resize(_batches.size());
  for (std::size_t i = 0; i < _batches.size(); ++i) {
    _firstVertex[i] = static_cast<std::uint32_t>(_ordered.size());
    // Plain colour is flattened: overlapping rectangles blend once, in one colour.
    const bool plain = _batches[i].texture == nullptr;
    // Runs keep their submission order inside a batch.
    for (const Run& run : _runs) {
      if (run.batch != i) continue;
      const std::span<const OverlayVertex> vertices(_vertices.data() + run.firstVertex, run.vertexCount);
      if (plain)
        _flattener.Add(vertices);
      else
        _ordered.insert(_ordered.end(), vertices.begin(), vertices.end());
    }
    // Finish comes after the batch's last run and before the count is taken. The count is measured
    // from _ordered because flattening can change the number of vertices.
    if (plain) _flattener.Finish(_ordered);
    _batches[i].vertexCount = static_cast<std::uint32_t>(_ordered.size()) - _firstVertex[i];
    _batches[i].flatColor = plain && OneColorTriangles(_firstVertex[i], _batches[i].vertexCount);
  }
}

void OverlayRenderer::Flush() {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (device && !_vertices.empty() && device->GetOverlayProgram()) {
    // The vertex array and buffer are made on first use and again when the context changes.
    if (!_gpu || _gpu->context != device->GetContext()) {
      _gpu = std::make_unique<Gpu>();
      _gpu->context = device->GetContext();
      glGenVertexArrays(1, &_gpu->vertexArray);
      glGenBuffers(1, &_gpu->vertexBuffer);
      // The vertex array records the attribute layout together with the buffer bound at that
      // moment, so both are bound first and the layout is set just once per context.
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
    OrderByBatch();
    const std::size_t bytes = _ordered.size() * sizeof(OverlayVertex);
    // Storage is reallocated when the data outgrows it. Frames of 300, 200 and 400 vertices
    // allocate, reuse and allocate again.
    if (bytes > _gpu->capacity) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _ordered.data(), GL_STREAM_DRAW);
      _gpu->capacity = bytes;
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _ordered.data());
    }

    const int width = device->GetDefaultWidth(), height = device->GetDefaultHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, device->GetDefaultFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Overlay pixels must not leave depth values behind; writing is turned on again after the last
    // batch.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint textured = device->GetOverlayProgram();
    const GLuint plain = device->GetOverlayColorProgram();
    const GLuint flat = device->GetOverlayFlatColorProgram();
    const float screenWidth = static_cast<float>(std::max(width, 1));
    const float screenHeight = static_cast<float>(std::max(height, 1));
    // Uniforms belong to a program, so each one needs the screen size. The two colour programs may
    // be missing and are then skipped.
    for (GLuint program : {textured, plain, flat}) {
      if (!program) continue;
      glUseProgram(program);
      glUniform2f(glGetUniformLocation(program, "u_ScreenSize"), screenWidth, screenHeight);
    }
    glUseProgram(textured);
    glUniform1i(glGetUniformLocation(textured, "_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Tracks the bound program so that glUseProgram is called just on a change; it must start as
    // the program bound above.
    GLuint current = textured;
    for (std::size_t i = 0; i < _batches.size(); ++i) {
      const Batch& batch = _batches[i];
      const GLuint name = batch.texture ? batch.texture->GetNativeTexture() : 0;
      // Plain colour skips the texture read (and, one colour per triangle, the colour's
      // interpolation); a texture with no GL copy draws as white texels.
      const GLuint plainProgram = batch.flatColor && flat ? flat : plain;
      // An untextured batch uses the flat program if it qualifies, else the plain one, and without
      // either the textured program with the white texture.
      const GLuint program = !batch.texture && plainProgram ? plainProgram : textured;
      if (program != current) glUseProgram(current = program);
      if (program == textured) glBindTexture(GL_TEXTURE_2D, name ? name : device->GetWhiteTexture());
      device->CountDrawCall();
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_firstVertex[i]), static_cast<GLsizei>(batch.vertexCount));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // Runs even when nothing could be drawn, so that submissions do not pile up while there is no
  // device.
  _vertices.clear();
  _runs.clear();
  _boxes.clear();
  _batches.clear();
}

}  // namespace engine
