#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Primitive meshes with normals and texture coordinates, centred on the origin,
// triangles wound clockwise seen from outside. With `color` every vertex gets
// that colour; without it the mesh has no colours (drawn white).
class MeshBuilder {
 public:
  // Box of `size` (world units along x, y, z); each face maps the whole 0..1 texture.
  static Mesh Box(vec3 size, std::optional<vec4> color = std::nullopt);
  // Ellipsoid with radii along x, y, z; u runs round the y axis, v from bottom to top.
  static Mesh Ellipsoid(vec3 radii, int segments = 24, int rings = 16, std::optional<vec4> color = std::nullopt);
  // Capsule along y: total `height` (at least 2 * radius), hemispherical ends.
  static Mesh Capsule(float radius, float height, int segments = 24, int rings = 8,
                      std::optional<vec4> color = std::nullopt);
  // Cone along y: base disc of `radius` at y = -height / 2, tip at y = +height / 2.
  static Mesh Cone(float radius, float height, int segments = 24, std::optional<vec4> color = std::nullopt);
  // Cylinder along y from -height / 2 to +height / 2 with both caps.
  static Mesh Cylinder(float radius, float height, int segments = 24, std::optional<vec4> color = std::nullopt);
  // Quad in the x-y plane facing -z (towards a camera that looks along +z); uv (0, 0) at the bottom-left.
  static Mesh Quad(float width, float height, std::optional<vec4> color = std::nullopt);
  // Flat ground in the x-z plane facing +y, split into a grid of cells; u along x, v along z.
  static Mesh Plane(float width, float depth, int cellsX = 1, int cellsZ = 1, std::optional<vec4> color = std::nullopt);

  // Appends `source` to `target`, its positions and normals carried through `transform`.
  static void Append(Mesh& target, const Mesh& source, const glm::mat4& transform = glm::mat4(1.0f));
  // Gives every vertex one colour.
  static void SetColor(Mesh& mesh, vec4 color);

 private:
  // Adds a (columns + 1) x (rows + 1) vertex grid whose points `surface` gives for
  // (u, v) in 0..1, and its triangles wound to face along the normals.
  static void AddGrid(Mesh& mesh, int columns, int rows,
                      const std::function<void(float, float, vec3&, vec3&)>& surface);
  // Adds a flat disc fan at height y facing `up` (+1) or down (-1).
  static void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments);
  // Adds a triangle, swapping two corners when needed so it is clockwise seen from its normals' side.
  static void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
  static Mesh Finish(Mesh mesh, std::optional<vec4> color);
};

}  // namespace engine
