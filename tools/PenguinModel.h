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
class PenguinModel {
 public:
  static engine::Model Build();
};

}  // namespace tools
