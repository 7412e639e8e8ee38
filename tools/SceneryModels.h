#pragma once

#include "engine/render/Model.h"

namespace tools {

// The scenery kit the levels place (content/models/<kind>.gltf): low-poly
// flat-shaded pieces in named materials. A kit file's root nodes are variants of
// its piece (a placement picks one); each root carries the piece's mesh, standing
// on y = 0, upright along +y, facing +z, and usually a child "Shadow": a soft
// contact-shadow quad 0.08 above the ground with texture coordinates 0..1 across
// it, in the "Shadow" material whose alpha is the shadow's darkness. The gates
// have one root with "PostLeft" and "PostRight" (each with a "Shadow") and a
// "Banner" hanging between the posts' tops at the banner node's height.
//
// Each piece but the edge pole also comes coarse (`Detail::Far`, the file
// <kind>_far.gltf): the same nodes, variants, poses, materials and shadows, with
// fewer facets, for stretches of road far from the camera, where the pieces are a
// few dozen pixels tall.
class SceneryModels {
 public:
  enum class Detail { Near, Far };

  static engine::Model PineSmall(Detail detail = Detail::Near);
  static engine::Model Pine(Detail detail = Detail::Near);
  static engine::Model PineTall(Detail detail = Detail::Near);
  static engine::Model Rock(Detail detail = Detail::Near);
  static engine::Model Mound(Detail detail = Detail::Near);
  static engine::Model Flag(Detail detail = Detail::Near);
  static engine::Model Fence(Detail detail = Detail::Near);
  static engine::Model FinishArch(Detail detail = Detail::Near);
  static engine::Model StartGate(Detail detail = Detail::Near);
  // Red (left, root "PoleLeft") and blue (right, "PoleRight") marker poles of the test road; no shadows.
  static engine::Model EdgePole();
};

}  // namespace tools
