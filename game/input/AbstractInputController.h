#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// Base of every source of pointer-like input for a penguin (the device pointer for
// the player, a synthetic pointer for a bot). Positions are in camera space: x to
// the right, z up, y always 0, world units on a plane 20 units in front of the camera.
class AbstractInputController : public engine::Component {
 public:
  // Raised once when the pointer goes down, with its camera-space position.
  engine::Event<engine::vec3> MouseTapEvent;
  // Raised every frame while the pointer is held, with its camera-space position.
  engine::Event<engine::vec3> MouseMoveEvent;
  // Raised when the pointer is released, or by ForcedRelease.
  engine::Event<engine::vec3> MouseReleaseEvent;
  // Gate of the polling; the penguin character switches it.
  bool IsInputEnabled = false;

  // The pointer's current position in camera space; the base has none and gives zero.
  virtual engine::vec3 GetWorldPosition() { return engine::vec3(0.0f); }
  // Returns the source to its initial state; the base keeps nothing.
  virtual void Reset() {}
  // Raises a release at the current position, whatever IsInputEnabled says and
  // whether or not a tap came before.
  void ForcedRelease();

 protected:
  // Raise the matching event with a camera-space position.
  void OnTap(engine::vec3 position) { MouseTapEvent.Raise(position); }
  void OnMove(engine::vec3 position) { MouseMoveEvent.Raise(position); }
  void OnRelease(engine::vec3 position) { MouseReleaseEvent.Raise(position); }
};
