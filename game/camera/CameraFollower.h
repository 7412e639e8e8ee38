#pragma once

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

namespace engine {
class RigidBody;
class SceneObject;
class Camera;
}  // namespace engine

// Stand-in for the race camera until it lands: the player's penguin calls these at a
// reset, the start, the finish and after a crash; the test road's follower moves the
// camera meanwhile.
class CameraFollower : public Singleton<CameraFollower> {
 public:
  void TransitionToStartIntro() {}
  void StartGame() {}
  void TransitionToFinishLevel() {}
  void TransitionInstant() {}
  void SetTarget(engine::Ref<engine::RigidBody>, engine::Ref<engine::SceneObject>, engine::Ref<engine::Camera>) {}
};
