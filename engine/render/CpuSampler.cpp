/*
 * Samples a texture by passing its texels, filter and wrap to the view overload.
 */
#include "engine/render/CpuSampler.h"

namespace engine {

vec4 CpuSampler::Sample(const Texture& texture, vec2 uv) {
  return Sample(texture.GetCpuTexels(), texture.GetFilterMode(), texture.GetWrapMode(), uv);
}

}  // namespace engine
