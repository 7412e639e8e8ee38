#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The GPU copy of one mesh on one GL context (vertex array, vertex and index
// buffers), refreshed when the mesh's version changes. Copying a mesh does not
// copy its GPU copy: the new mesh makes its own on first draw.
class MeshGpuCache {
 public:
  MeshGpuCache() = default;
  MeshGpuCache(const MeshGpuCache&) {}
  MeshGpuCache& operator=(const MeshGpuCache&) { return *this; }
  ~MeshGpuCache();

  // Deletes the GL objects when their context is current (else they went with it).
  void Free();

  void* context = nullptr;
  std::uint32_t vertexArray = 0;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  std::uint64_t version = 0;
  // Capacities of the buffers in bytes, so a changing mesh reuses them.
  std::size_t vertexBytes = 0;
  std::size_t indexBytes = 0;
};

}  // namespace engine
