#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// Drives the look of one penguin: its animator's parameters (speed and the jump,
// slide, walk, win and lose triggers) and tweens of a few objects of its model, so
// that it drops onto its belly and twirls when it starts sliding, stands up when it
// walks again, and spins when stunned. It never touches the rigid body.
class PenguinAnimationController : public engine::Component {
 public:
  // Animator parameter ids, computed once for the whole class.
  static constexpr int SpeedId = engine::Animator::StringToHash("Speed");
  static constexpr int JumpId = engine::Animator::StringToHash("Jump");
  static constexpr int SlideId = engine::Animator::StringToHash("Slide");
  static constexpr int WalkId = engine::Animator::StringToHash("Walk");
  static constexpr int WinId = engine::Animator::StringToHash("Win");
  static constexpr int LoseId = engine::Animator::StringToHash("Lose");

  // Wiring of the scene: the object spun by a stun, the model part that twirls and
  // shifts when sliding, the holder of the name label, and the animator.
  void SetView(engine::Ref<engine::SceneObject> view) { _view = view; }
  void SetChild(engine::Ref<engine::SceneObject> child) { _child = child; }
  void SetNameHolder(engine::Ref<engine::SceneObject> nameHolder) { _nameHolder = nameHolder; }
  void SetAnimator(engine::Ref<engine::Animator> animator) { _animator = animator; }

  // Speed parameter, units/s (the jumper sends the body's speed every physics step).
  void SetSpeed(float speed);
  // Hop onto the belly: pitch the model down, twirl and shift the child, lower the name, over 0.8 s.
  void PlayJump();
  void PlaySlide();
  // Stand up again over 0.5 s, then the walk trigger.
  void PlayWalking();
  void PlayWin();
  void PlayLose();
  // One full turn of the view about its up axis over 2 s: +360° when flipLeftDirection, else -360°.
  void PlayStun(bool flipLeftDirection);
  // Animator back to its default state; model tweens killed and the initial pose restored.
  void Reset();

  void Start() override;

 private:
  void Initialize();
  void Trigger(int id);

  engine::Ref<engine::SceneObject> _view;
  engine::Ref<engine::SceneObject> _child;
  engine::Ref<engine::SceneObject> _nameHolder;
  engine::Ref<engine::Animator> _animator;
  engine::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::quat _initialChildRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::vec3 _initialChildLocalPosition{0.0f};
  bool _hasInitialized = false;
};
