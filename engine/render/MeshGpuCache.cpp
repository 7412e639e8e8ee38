/*
 * Tracks the GL objects of one mesh and releases them where their names are valid. Buffers belong
 * to a share group and vertex arrays to single contexts, so the two are deleted by different
 * routes.
 */
#include "engine/render/MeshGpuCache.h"

#include "engine/render/ContextScope.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

MeshGpuCache::~MeshGpuCache() {
  Free();
}

void MeshGpuCache::Free() {
  // In another share group the same numbers could name unrelated objects, so there they are only
  // forgotten.
  if (group && group == GraphicsDevice::CurrentShareGroup()) {
    for (const VertexArray& array : _vertexArrays)
      ContextScope::DeleteOn(array.context, array.name, [](std::uint32_t name) { glDeleteVertexArrays(1, &name); });
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }
  for (VertexArray& array : _vertexArrays) array = {};
  group = nullptr;
  vertexBuffer = indexBuffer = 0;
  // Mesh versions start at 1, so 0 matches none.
  version = 0;
  vertexBytes = indexBytes = 0;
}

std::uint32_t MeshGpuCache::VertexArrayOn(void* context) const {
  for (const VertexArray& array : _vertexArrays)
    if (array.context == context && array.name) return array.name;
  return 0;
}

void MeshGpuCache::AddVertexArray(void* context, std::uint32_t vertexArray) {
  for (VertexArray& array : _vertexArrays) {
    // A slot is free when empty or when its context no longer exists.
    if (!array.name || !GraphicsDevice::Find(array.context)) {
      array = {context, vertexArray};
      return;
    }
  }
  // Both slots hold live contexts: the first one gives way (its array stays with its context).
  _vertexArrays[0] = {context, vertexArray};
}

}  // namespace engine
