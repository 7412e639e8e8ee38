#pragma once

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "game/input/SlideControl.h"

// Moves a rigid body sideways (world x) one to one with a slide control: in one
// physics step the body covers the distance the slide position moved since the
// previous step, and stands still in further steps of the same frame. Stops on release.
class SlideMovement : public engine::Component {
 public:
  void SetSlideControl(engine::Ref<SlideControl> slideControl) { _slideControl = slideControl; }
  void SetRigidbody(engine::Ref<engine::RigidBody> body) { _rigidbody = body; }

  bool IsMoving() const { return _shouldMove; }

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  engine::Ref<SlideControl> _slideControl;
  engine::Ref<engine::RigidBody> _rigidbody;
  bool _shouldMove = false;
  float _previousSlidePosition = 0.0f;
  float _currentSlidePosition = 0.0f;
  engine::SubscriptionId _tapId = 0;
  engine::SubscriptionId _moveId = 0;
  engine::SubscriptionId _releaseId = 0;
};
