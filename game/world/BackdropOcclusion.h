#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

// What the far world round the camera hides of itself, seen from the origin (where
// the camera always stands for it): a map of cells of azimuth and elevation holding
// the nearest occluder's distance. Far pieces wholly behind nearer ones (the lower
// parts of the mountains behind the hills) can then be left out of the mesh: a
// software rasterizer walks every pixel of a triangle even when the depth test turns
// all of them away.
class BackdropOcclusion {
 public:
  // Cells `cellDegrees` wide in azimuth and elevation, for elevations between
  // `lowestDegrees` and `highestDegrees`.
  explicit BackdropOcclusion(float cellDegrees = 1.0f, float lowestDegrees = -30.0f, float highestDegrees = 60.0f);

  // Marks the cells that triangles `first` (a triangle number) to the end of `mesh` cover.
  void AddOccluders(const engine::Mesh& mesh, std::size_t first);
  // Whether every point of triangle a, b, c lies farther than an occluder, with a
  // margin of a cell round it (a cell at a silhouette is only partly covered).
  bool Hides(engine::vec3 a, engine::vec3 b, engine::vec3 c) const;
  // Leaves out of `mesh`, among triangles `first` to `last` (not included), those that
  // Hides and, with `backFaces`, those that face away from the origin (never drawn
  // when the rasterizer culls back faces). Vertices no triangle uses any more go too;
  // the order of the triangles is kept (it is their drawing order).
  void RemoveHidden(engine::Mesh& mesh, std::size_t first, std::size_t last = static_cast<std::size_t>(-1),
                    bool backFaces = true) const;

 private:
  int Cell(engine::vec3 p) const;
  // Calls `visit` with points spread over the triangle no more than half a cell apart.
  template <typename Visit>
  void Sample(engine::vec3 a, engine::vec3 b, engine::vec3 c, Visit visit) const;
  void UpdateHidden();

  float _cell;
  float _lowest;
  int _columns;
  int _rows;
  std::vector<float> _nearest;
  // The farthest nearest distance over each cell's neighbourhood: a point beyond it is hidden.
  std::vector<float> _hidden;
};
