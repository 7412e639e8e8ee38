/*
 * Plays a penguin's motions as animator triggers plus tweens on separate objects: this component's
 * own transform pitches, the child twirls and shifts, the name holder changes height, and the view
 * spins. Initialize records the resting pose, from which the jump and walk tweens take the child's
 * position and which Reset restores. It has to run before a tween changes that pose. Objects that
 * are not wired are skipped, and the rest still plays.
 */
#include "game/penguin/PenguinAnimationController.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

using engine::Ease;
using engine::RotateMode;
using engine::vec3;

namespace {

constexpr float kJumpSeconds = 0.8f;
constexpr float kWalkSeconds = 0.5f;
constexpr float kStunSeconds = 2.0f;
// Local height of the name holder while walking and while sliding, units.
constexpr float kNameHeightWalking = 3.0f;
constexpr float kNameHeightSliding = 1.0f;

}  // namespace

void PenguinAnimationController::Start() {
  Initialize();
}

void PenguinAnimationController::Initialize() {
  // Start and Reset both call this, in either order; a second recording could store a pose halfway
  // through a tween.
  if (_hasInitialized) return;
  _initialRotation = GetTransform().GetLocalRotation();
  if (_child) {
    _initialChildRotation = _child->GetTransform().GetLocalRotation();
    _initialChildLocalPosition = _child->GetTransform().GetLocalPosition();
  }
  _hasInitialized = true;
}

void PenguinAnimationController::Trigger(int id) {
  if (_animator) _animator->SetTrigger(id);
}

void PenguinAnimationController::SetSpeed(float speed) {
  if (_animator) _animator->SetFloat(SpeedId, speed);
}

void PenguinAnimationController::PlayJump() {
  Trigger(JumpId);
  // Lasts 0.8 s, longer than the jumper's 0.2 s hop, so the pitch continues after the slide
  // trigger.
  engine::DOLocalRotate(GetTransform(), vec3(90.0f, 0.0f, 0.0f), kJumpSeconds, RotateMode::Fast).SetEase(Ease::InQuad);
  if (_child) {
    engine::Transform& child = _child->GetTransform();
    // Either way round with equal chance. A full turn ends at the same orientation as 0°, so
    // FastBeyond360 is needed for it to show.
    const float turn = GetScene().GetRandom().Value() < 0.5f ? 360.0f : -360.0f;
    engine::DOLocalRotate(child, vec3(0.0f, turn, 0.0f), kJumpSeconds, RotateMode::FastBeyond360)
        .SetEase(Ease::InOutQuad);
    engine::DOLocalMove(child, vec3(_initialChildLocalPosition.x, -1.0f, 0.25f), kJumpSeconds).SetEase(Ease::InQuad);
  }
  if (_nameHolder) {
    engine::DOLocalMoveY(_nameHolder->GetTransform(), kNameHeightSliding, kJumpSeconds).SetEase(Ease::InQuad);
  }
}

void PenguinAnimationController::PlaySlide() {
  Trigger(SlideId);
}

void PenguinAnimationController::PlayWalking() {
  engine::DOLocalRotate(GetTransform(), vec3(0.0f), kWalkSeconds, RotateMode::Fast).SetEase(Ease::OutQuad);
  if (_child) {
    // x and y return to the recorded place, while z goes to a fixed 0.5.
    const vec3 target(_initialChildLocalPosition.x, _initialChildLocalPosition.y, 0.5f);
    engine::DOLocalMove(_child->GetTransform(), target, kWalkSeconds).SetEase(Ease::OutQuad);
  }
  // The tween library's default ease.
  if (_nameHolder) engine::DOLocalMoveY(_nameHolder->GetTransform(), kNameHeightWalking, kWalkSeconds);
  Trigger(WalkId);
}

void PenguinAnimationController::PlayWin() {
  Trigger(WinId);
}

void PenguinAnimationController::PlayLose() {
  Trigger(LoseId);
}

void PenguinAnimationController::PlayStun(bool flipLeftDirection) {
  if (!_view) return;
  const float turn = flipLeftDirection ? 360.0f : -360.0f;
  engine::DOLocalRotate(_view->GetTransform(), vec3(0.0f, turn, 0.0f), kStunSeconds, RotateMode::FastBeyond360)
      .SetEase(Ease::OutQuad);
}

void PenguinAnimationController::Reset() {
  Initialize();
  if (_animator) _animator->Rebind();
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  // Tweens are killed before the pose is written, since a running one would overwrite it on its
  // next update.
  tweens.KillTweensOf(GetTransform());
  GetTransform().SetLocalRotation(_initialRotation);
  if (_child) {
    engine::Transform& child = _child->GetTransform();
    tweens.KillTweensOf(child);
    child.SetLocalPosition(_initialChildLocalPosition);
    child.SetLocalRotation(_initialChildRotation);
  }
  if (_nameHolder) {
    engine::Transform& holder = _nameHolder->GetTransform();
    tweens.KillTweensOf(holder);
    holder.SetLocalPosition(vec3(0.0f, kNameHeightWalking, 0.0f));
  }
}
