#pragma once

#include "engine/render/Model.h"

namespace tools {

// The racing penguin (content/models/penguin.gltf): a plump rounded body with a
// white belly, a head with a white face, eyes and an orange beak, flippers, orange
// feet, a scarf and a bobble hat. Its pivot lies between the feet, the belly faces
// +z, about 2 units tall. Nodes, which the penguin's animator controller drives
// by name: Body > Head > Hat > HatTrim, Body > FlipperL, FlipperR, FootL, FootR,
// Scarf (left parts at -x). The scarf and the hat are made of the white "Accent"
// material, which the game tints with each racer's colour.
// BuildFar is the same penguin, nodes and materials, meshed coarsely for racers far
// from the camera (content/models/penguin_far.gltf).
class PenguinModel {
 public:
  static engine::Model Build();
  static engine::Model BuildFar();

 private:
  // Segment counts are the finest shapes' times `aroundScale` (round each part)
  // and `alongScale` (along each part).
  struct Detail {
    float aroundScale = 1.0f;
    float alongScale = 1.0f;
  };
  static engine::Model Build(Detail detail);
};

}  // namespace tools
