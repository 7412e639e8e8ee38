#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The GPU copy of one mesh in one GL share group: vertex and index buffers,
// refreshed when the mesh's version changes, shared by the group's contexts, and
// a vertex array on each context that draws it (vertex arrays are not shared).
// Copying a mesh does not copy its GPU copy: the new mesh makes its own on first draw.
class MeshGpuCache {
 public:
  MeshGpuCache() = default;
  MeshGpuCache(const MeshGpuCache&) {}
  MeshGpuCache& operator=(const MeshGpuCache&) { return *this; }
  ~MeshGpuCache();

  // Deletes the GL objects when a context of their group is current (else they
  // went with it), each vertex array on its own context.
  void Free();
  // The vertex array on `context`, 0 when it has none yet.
  std::uint32_t VertexArrayOn(void* context) const;
  // Keeps `vertexArray` as the one on `context`.
  void AddVertexArray(void* context, std::uint32_t vertexArray);

  void* group = nullptr;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  std::uint64_t version = 0;
  // Capacities of the buffers in bytes, so a changing mesh reuses them.
  std::size_t vertexBytes = 0;
  std::size_t indexBytes = 0;

 private:
  struct VertexArray {
    void* context = nullptr;
    std::uint32_t name = 0;
  };
  // A main context and its off-screen partner.
  VertexArray _vertexArrays[2];
};

}  // namespace engine
