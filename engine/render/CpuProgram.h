#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

struct CpuTexels;
class Mesh;
class RenderTexture;

// The property values of one CPU draw, looked up as a GPU draw does: the first of
// the layers that sets a property, then the shader's defaults. A float read as a
// vector fills every component; a vector read as a float gives its x.
class CpuProperties {
 public:
  CpuProperties(std::span<const MaterialPropertyBlock* const> layers, const MaterialPropertyBlock& defaults)
      : _layers(layers), _defaults(defaults) {}

  float GetFloat(int id) const;
  vec4 GetVector(int id) const;
  // nullptr when no layer sets a texture for `id`.
  const Texture* GetTexture(int id) const;

 private:
  const MaterialPropertyBlock::Value* Find(int id) const;

  std::span<const MaterialPropertyBlock* const> _layers;
  const MaterialPropertyBlock& _defaults;
};

// One draw handed to a CPU program.
struct CpuDraw {
  const Mesh& mesh;
  // First index and index count of the sub-mesh (all vertices in order without indices).
  std::uint32_t indexStart;
  std::uint32_t indexCount;
  const glm::mat4& model;
  const CpuProperties& properties;
  RenderTexture& target;
  CpuTexels& texels;

  // The vertex index at position i of the sub-mesh's index range.
  std::uint32_t VertexAt(std::uint32_t i) const;
};

// The CPU twin of a shader, for the CPU graphics device: draws a mesh into a
// render texture's texels with the result the GPU program gives (within the
// rounding of one 8-bit step). Named by the shader's `#pragma cpu NAME` line.
class CpuProgram {
 public:
  virtual ~CpuProgram() = default;
  virtual void Draw(const CpuDraw& draw) = 0;
};

}  // namespace engine
