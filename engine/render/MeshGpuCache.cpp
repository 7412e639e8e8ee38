#include "engine/render/MeshGpuCache.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

MeshGpuCache::~MeshGpuCache() {
  Free();
}

void MeshGpuCache::Free() {
  if (context && context == GraphicsDevice::CurrentContext()) {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }
  context = nullptr;
  vertexArray = vertexBuffer = indexBuffer = 0;
  version = 0;
  vertexBytes = indexBytes = 0;
}

}  // namespace engine
