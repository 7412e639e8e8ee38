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
class SceneryModels {
 public:
  static engine::Model PineSmall();
  static engine::Model Pine();
  static engine::Model PineTall();
  static engine::Model Rock();
  static engine::Model Mound();
  static engine::Model Flag();
  static engine::Model Fence();
  static engine::Model FinishArch();
  static engine::Model StartGate();
  // Red (left, root "PoleLeft") and blue (right, "PoleRight") marker poles of the test road; no shadows.
  static engine::Model EdgePole();
};

}  // namespace tools
