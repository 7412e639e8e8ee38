#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplineSample.h"

namespace engine {
class Spline;
}

// The snow valley a road runs down: just under the road beneath it, a rounded rim
// along each edge that sets the road off, then slopes rising gently with soft bumps
// to either side, so the world never ends at the road's edge. Before the road's
// start and past its end the valley runs on flat, as a start and a finish area at
// the road's height, instead of ending at a cliff. Looks only: no collider.
class SnowField {
 public:
  // Reach of the valley to either side of the centre line, world units.
  static constexpr float Reach = 140.0f;
  // Length of the flat areas before the start and past the end of the road, world units.
  static constexpr float RunOut = 80.0f;
  // Spacing of the mesh rows along the road by the rim, world units; further out
  // the rows are two and four times as far apart.
  static constexpr float RowLength = 4.0f;
  // Rows of RowLength in one piece of the mesh along the road (the last may be longer).
  static constexpr int PieceRows = 24;
  // How many times farther apart the rows of a piece's far twin are: far away the
  // rows by the rim are slivers of a few pixels, each costing the rasterizer a
  // triangle for next to no pixels.
  static constexpr int FarRowScale = 2;
  // Distance from the camera (world units) past which the nearest point of a piece
  // must lie for its far twin to be drawn: there a row by the rim is a few pixels tall.
  static constexpr float FarDistance = 60.0f;

  // One piece of the valley mesh and its far twin: the same columns, the same
  // vertices where it meets its neighbours (either twin joins either twin of the
  // next piece without a crack), a row kept only every FarRowScale-th time between.
  struct Piece {
    engine::Mesh mesh;
    engine::Mesh far;
  };

  // Height of the snow above the road's surface at `offset` (world units right of the
  // centre line) for a road `roadWidth` wide; `flat` 0..1 blends toward the flat
  // start and finish areas. Bumps are left out (see PointAt).
  static float Height(float offset, float roadWidth, float flat = 0.0f);
  // The snow surface's world point at `offset` across the road from `sample` (a
  // spline sample): banked with the road near it, further out level along
  // `farRight` (FarRight of the road), bumps included.
  static engine::vec3 PointAt(const engine::SplineSample& sample, float offset, float roadWidth, engine::vec3 farRight,
                              float flat = 0.0f);
  // Level unit vector to the right of the road's overall direction (start to end).
  static engine::vec3 FarRight(const engine::Spline& spline);
  // The valley mesh along `spline` in world space, cut into pieces that each cover
  // PieceRows rows along the road and one of three bands across it (the slope on
  // the left, the rim and trough round the road, the slope on the right), so that
  // frustum culling drops the pieces out of view. Pieces share their edge vertices
  // (same positions and normals): no cracks, no seams in the light. Smooth normals
  // from the surface itself; vertex colours darken the trough beside the rim a
  // little and lay soft patches over it. Under the road itself there is no snow
  // (the road hides it), except in the start and finish areas.
  static std::vector<Piece> Build(const engine::Spline& spline, float roadWidth);
  // Sample of the valley's centre line at `distance` world units along the road from
  // its start (negative: before it, past the length: after it, running on straight
  // and level), and in `flat` 1 when it lies in a flat area, else 0.
  static engine::SplineSample CentreAt(const engine::Spline& spline, float distance, float length, float& flat);
};
