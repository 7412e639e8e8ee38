/*
 * Turns the state of a penguin's parts into sound cues on each update, and its collisions into
 * cues as they come. Setup hands over the parts; Update then compares stun and jump state with
 * those of the previous update to find the moment of a change, and passes the body's speed on to
 * the steps and the slide loops. Volumes go through Gain, which applies the fall-off toward the
 * listener.
 */
#include "game/audio/PenguinSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/PenguinParts.h"
#include "game/penguin/Suspension.h"

void PenguinSoundController::Setup(const PenguinParts& parts) {
  _movement = parts.movement;
  _jumper = parts.jumper;
  _onIceDetector = parts.onIceDetector;
  _suspension = parts.suspension;
  _rigidbody = parts.body;
}

void PenguinSoundController::Start() {
  if (!_character) _character = GetSceneObject().GetComponent<PenguinCharacter>();
}

void PenguinSoundController::Update() {
  SoundManager* sound = SoundManager::Instance(GetScene());
  // UpdateSteps and UpdateSlide use the sound manager without a check of their own and rely on
  // this return.
  if (!sound || !_jumper || !_rigidbody) return;
  const bool inStun = _character && _character->IsInStun();
  if (inStun && !_wasInStun) sound->Play(SoundCue::Stun, Gain());
  _wasInStun = inStun;
  const Jumper::JumperState state = _jumper->State();
  const float speed = glm::length(_rigidbody->GetVelocity());
  if (state != _lastState) {
    if (state == Jumper::JumperState::Jump) sound->Play(SoundCue::Hop, Gain());
    // Sliding reached from a state other than Jumping is not a landing and stays silent.
    if (state == Jumper::JumperState::Sliding && _lastState == Jumper::JumperState::Jumping)
      sound->Play(SoundCue::Land, Gain());
    _lastState = state;
  }
  if (state == Jumper::JumperState::Walking)
    UpdateSteps(speed);
  else
    _stepTimer = 0.0f;
  const bool grounded = _suspension && _suspension->IsInGround();
  UpdateSlide(speed, state == Jumper::JumperState::Sliding && grounded);
}

void PenguinSoundController::UpdateSteps(float speed) {
  const bool pushing = _movement && _movement->IsAccelerating() && speed > StepSpeed;
  if (!pushing) {
    // At zero the next push makes its first step at once instead of waiting out an old gap.
    _stepTimer = 0.0f;
    return;
  }
  _stepTimer -= GetScene().GetTime().deltaTime;
  if (_stepTimer > 0.0f) return;
  const float t = std::clamp(speed / 10.0f, 0.0f, 1.0f);
  // At speed 5, t is 0.5: the next step comes after 0.26 s, at 0.8 of the gain. From speed 10 on
  // the gap stays 0.18 s.
  _stepTimer = SlowStepSeconds + (FastStepSeconds - SlowStepSeconds) * t;
  // Left and right feet sound a little apart.
  _stepLeft = !_stepLeft;
  SoundManager::Instance(GetScene())->Play(SoundCue::PushStep, Gain() * (0.6f + 0.4f * t), _stepLeft ? 0.94f : 1.06f);
}

void PenguinSoundController::UpdateSlide(float speed, bool isSliding) {
  if (!isSliding) {
    if (_snowLoop || _iceLoop) StopLoops();
    return;
  }
  SoundManager* sound = SoundManager::Instance(GetScene());
  const float t = std::clamp(speed / FullSlideSpeed, 0.0f, 1.0f);
  // A slide at speed 8 gives t 0.5, so 0.625 of the gain and pitch 1.0; at rest a quarter of the
  // gain remains.
  const float level = Gain() * (0.25f + 0.75f * t);
  const bool onIce = _onIceDetector && _onIceDetector->IsOnIce();
  const float pitch = SlowSlidePitch + (FastSlidePitch - SlowSlidePitch) * t;
  // Both loops run while sliding; the surface decides which one is heard.
  if (!_snowLoop) _snowLoop = sound->PlayLoop(SoundCue::SlideSnow, 0.0f, pitch);
  if (!_iceLoop) _iceLoop = sound->PlayLoop(SoundCue::SlideIce, 0.0f, pitch);
  _snowVolume = onIce ? 0.0f : level;
  _iceVolume = onIce ? level : 0.0f;
  sound->SetVoice(_snowLoop, SoundCue::SlideSnow, _snowVolume, pitch, SurfaceFadeSeconds);
  sound->SetVoice(_iceLoop, SoundCue::SlideIce, _iceVolume, pitch, SurfaceFadeSeconds);
}

void PenguinSoundController::OnCollisionEnter(const engine::Collision& collision) {
  SoundManager* sound = SoundManager::Instance(GetScene());
  if (!sound) return;
  // CooledDown stands last in each of these conditions because it records the time when it passes;
  // earlier, a contact that makes no sound would start the cooldown.
  if (collision.sceneObject && collision.sceneObject->CompareTag("SnowGround") && CooledDown(_lastCrashTime))
    sound->Play(SoundCue::CrashSnow, Gain());
  // Squared lengths are compared, which saves the root: the impulse must exceed 10, its square
  // 100.
  if (collision.sceneObject && collision.sceneObject->CompareTag("Obstacle") &&
      glm::dot(collision.impulse, collision.impulse) > ObstacleImpulse * ObstacleImpulse && CooledDown(_lastHitTime))
    sound->Play(SoundCue::HitObstacle, Gain());
  if (_isPlayer && collision.collider && collision.collider->GetSceneObject().CompareTag("Bot") &&
      CooledDown(_lastBumpTime))
    sound->Play(SoundCue::Bump, Gain());
}

float PenguinSoundController::Gain() const {
  if (!_listener) return _volume;
  const float distance = glm::length(_listener->GetTransform().GetPosition() - GetTransform().GetPosition());
  // Linear: 10 units away leaves 0.75 of the volume, 40 or more leaves none.
  return _volume * std::clamp(1.0f - distance / AudibleDistance, 0.0f, 1.0f);
}

bool PenguinSoundController::CooledDown(double& lastTime) const {
  const double now = GetScene().GetTime().time;
  // The stamps start at -1e9, so the first contact passes.
  if (now - lastTime < ContactCooldownSeconds) return false;
  lastTime = now;
  return true;
}

void PenguinSoundController::StopLoops() {
  if (engine::AudioSystem* audio = GetScene().FindSystem<engine::AudioSystem>()) {
    audio->GetMixer().Stop(_snowLoop, SurfaceFadeSeconds);
    audio->GetMixer().Stop(_iceLoop, SurfaceFadeSeconds);
  }
  // Cleared ids make the next slide start both loops anew.
  _snowLoop = {};
  _iceLoop = {};
  _snowVolume = _iceVolume = 0.0f;
}

void PenguinSoundController::OnDisable() {
  StopLoops();
}

void PenguinSoundController::OnDestroy() {
  StopLoops();
}
