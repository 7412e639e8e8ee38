/*
 * Coordinates one penguin's parts through a level: tuning, input, camera and animation follow the
 * level's events, and collisions lead to a crash, an obstacle hit, a stun or a push. Awake
 * subscribes and applies the out-of-level tuning, a level start switches to the race tuning, the
 * finish to a third set, and Reset returns to the first. Crashes, stuns and the finish animation
 * end through delayed callbacks that capture this object, so Reset and OnDestroy both deal with
 * the tween handles. Reset also undoes the effects on the parts, while OnDestroy just drops the
 * callbacks.
 */
#include "game/penguin/PenguinCharacter.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RigidBodyTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraFollower.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/input/AbstractInputController.h"
#include "game/penguin/Jumper.h"
#include "game/penguin/PenguinAnimationController.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/PenguinParts.h"
#include "game/penguin/RigidbodyKeepUpRight.h"
#include "game/penguin/Suspension.h"

using engine::vec3;

void PenguinCharacter::SetParts(const PenguinParts& parts) {
  _rigidbody = parts.body;
  _movementController = parts.movement;
  _animationController = parts.animation;
  _inputController = parts.input;
  _suspension = parts.suspension;
  _keepUpRight = parts.keepUpRight;
  _jumper = parts.jumper;
  _name = parts.nameLabel;
}

void PenguinCharacter::SetTuning(const PenguinData& inLevel, const PenguinData& outOfLevel,
                                 const PenguinData& onFinish) {
  _inLevelData = inLevel;
  _outOfLevelData = outOfLevel;
  _onFinishLevelData = onFinish;
}

float PenguinCharacter::RoadPercent() const {
  return _movementController ? _movementController->RoadPercent() : 0.0f;
}

void PenguinCharacter::SetPenguinData(const PenguinData& data) {
  // Keeps the address, so `data` must outlive its use here; the callers in this class pass the
  // member sets, not temporaries.
  _currentData = &data;
  if (_movementController) _movementController->SetMovementData(data);
  if (_suspension) _suspension->SetSuspensionAndGravityData(data);
  if (_keepUpRight) _keepUpRight->SetKeepUpRightData(data);
}

void PenguinCharacter::Awake() {
  engine::Scene& scene = GetScene();
  _gameManager = GameManager::Instance(scene);
  // The subscription ids are kept because the callbacks capture this object and must be removed
  // before it goes; an id of 0 means nothing was subscribed.
  if (LevelManager* levelManager = LevelManager::Instance(scene))
    _loadingSubscription = levelManager->LevelLoadingFinishedEvent.Subscribe(
        [this](LevelEnvironment* environment) { OnLevelLoadingFinished(environment); });
  if (_gameManager)
    _startSubscription = _gameManager->LevelStartEvent.Subscribe([this](int index) { OnLevelStarted(index); });
  _cameraFollower = CameraFollower::Instance(scene);
  SetPenguinData(_outOfLevelData);
}

void PenguinCharacter::OnDestroy() {
  engine::Scene& scene = GetScene();
  // The level manager was not stored by Awake, so it is looked up again and may be gone by now.
  if (_loadingSubscription != 0)
    if (LevelManager* levelManager = LevelManager::Instance(scene))
      levelManager->LevelLoadingFinishedEvent.Unsubscribe(_loadingSubscription);
  if (_startSubscription != 0 && _gameManager) _gameManager->LevelStartEvent.Unsubscribe(_startSubscription);
  // Killed without completing, so that no end callback runs on the parts during destruction or on
  // this object after it.
  _delayTween.Kill();
  _stunTween.Kill();
  _stunEndTween.Kill();
  _crashSequence.Kill();
}

void PenguinCharacter::OnLevelLoadingFinished(LevelEnvironment* environment) {
  if (environment && _movementController) _movementController->SetRoadSpline(environment->RoadSpline());
}

void PenguinCharacter::OnLevelStarted(int /*levelIndex*/) {
  if (type == PlayerType::Player && _cameraFollower) _cameraFollower->StartGame();
  _isInRace = true;
  SetPenguinData(_inLevelData);
}

void PenguinCharacter::Reset(engine::Transform& resetTransform) {
  if (type == PlayerType::Player && _cameraFollower) _cameraFollower->TransitionToStartIntro();
  // A crash still running would put the penguin back on the road behind wherever it
  // crashed once its pause is over, off its new start: stop it and end it here (the
  // penguin is placed on the start below).
  if (_isCrashing) {
    _crashSequence.Kill();
    EndCrash();
  }
  const vec3 position = resetTransform.GetPosition();
  const engine::quat rotation = resetTransform.GetRotation();
  GetTransform().SetPosition(position);
  GetTransform().SetRotation(rotation);
  if (_rigidbody) {
    // The body receives the same pose as the transform, and both its velocities are cleared so
    // that no earlier motion carries over the reset.
    _rigidbody->SetPosition(position);
    _rigidbody->SetRotation(rotation);
    _rigidbody->SetVelocity(vec3(0.0f));
    _rigidbody->SetAngularVelocity(vec3(0.0f));
  }
  if (_inputController) _inputController->IsInputEnabled = true;
  if (_jumper) _jumper->Reset();
  _delayTween.Kill();
  // Ends a stun in progress here, and the stun particles of an obstacle hit.
  if (_stunTween.IsActive()) _stunTween.Kill(true);
  // This handle keeps the stun's own timer, because an obstacle hit during a stun overwrites
  // _stunTween. If both handles name one tween, the line above has already ended it. Completing it
  // runs EndStun; otherwise _isInStun would stay set and ApplyStun would ignore later hits.
  if (_stunEndTween.IsActive()) _stunEndTween.Kill(true);
  _isInRace = false;
  _crashCount = 0;
  SetPenguinData(_outOfLevelData);
}

void PenguinCharacter::OnLevelFinished(bool hasFinishedFirst) {
  SetPenguinData(_onFinishLevelData);
  if (type == PlayerType::Player && _cameraFollower) _cameraFollower->TransitionToFinishLevel();
  _isInRace = true;
  if (_inputController) {
    // The race flag is still true here, so for a bot this lock is what keeps
    // BotInputController::Update from tapping again after the release.
    _inputController->IsInputEnabled = false;
    _inputController->ForcedRelease();
  }
  _delayTween.Kill();
  _delayTween = GetScene()
                    .GetSystem<engine::TweenSystem>()
                    .DelayedCall(FinishAnimationDelay,
                                 [this, hasFinishedFirst] {
                                   // Reset clears the flag, so a call that comes after it plays
                                   // nothing.
                                   if (!_isInRace || !_animationController) return;
                                   if (hasFinishedFirst)
                                     _animationController->PlayWin();
                                   else
                                     _animationController->PlayLose();
                                 })
                    .SetTarget(*this);
}

void PenguinCharacter::SetName(const std::string& name) {
  _displayName = name;
  if (_name) _name->SetText(name);
}

void PenguinCharacter::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject* other = collision.sceneObject;
  if (other && other->CompareTag("SnowGround")) CrashIntoSnowGround();
  if (other && other->CompareTag("Obstacle")) {
    const vec3 impulse = collision.impulse;
    // Compares squares to avoid a root; touches at or below ObstacleImpulse have no effect.
    if (impulse.x * impulse.x + impulse.y * impulse.y + impulse.z * impulse.z > ObstacleImpulse * ObstacleImpulse)
      HitObstacle(collision);
  }
  // Only the player's side handles the pair, so one contact is not applied twice when the bot gets
  // its own callback. The cooldown keeps repeated touches from stacking pushes.
  if (collision.collider && collision.collider->GetSceneObject().CompareTag("Bot") && type == PlayerType::Player &&
      _gameManager && _gameManager->IsGameStarted() &&
      static_cast<float>(GetScene().GetTime().Now()) > _lastHitTime + HitCooldown)
    HitBot(collision);
}

void PenguinCharacter::CrashIntoSnowGround() {
  if (_movementController) _movementController->StopMovement();
  if (_suspension) _suspension->SetEnabled(false);
  // Switched off so that it does not work against the tilt below; EndCrash switches it and the
  // suspension back on.
  if (_keepUpRight) _keepUpRight->SetEnabled(false);
  ++_crashCount;
  if (!_rigidbody) return;
  // Another snow contact during a crash restarts the tilt and pause instead of running two
  // sequences. The old one is not completed, so EndCrash waits for the new one.
  _crashSequence.Kill();
  _isCrashing = true;
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  _crashSequence = tweens.CreateSequence();
  _crashSequence
      .Append(engine::DORotate(*_rigidbody, vec3(CrashPitch, 0.0f, 0.0f), CrashRotateSeconds)
                  .SetEase(engine::Ease::OutQuad))
      .AppendInterval(CrashPauseSeconds);
  _crashSequence.OnComplete([this] {
    if (type == PlayerType::Player && _cameraFollower) _cameraFollower->TransitionInstant();
    EndCrash();
  });
  _crashSequence.SetTarget(*this);
}

void PenguinCharacter::EndCrash() {
  _isCrashing = false;
  // Back on the road a little behind, at rest, movement and collider on.
  if (_movementController) _movementController->ResetMovement();
  if (_suspension) _suspension->SetEnabled(true);
  if (_keepUpRight) _keepUpRight->SetEnabled(true);
}

void PenguinCharacter::HitObstacle(const engine::Collision& collision) {
  ++_crashCount;
  if (_rigidbody) _rigidbody->SetVelocity(vec3(0.0f));
  if (_hitParticle) {
    _hitParticle->GetTransform().SetPosition(collision.GetContact(0).point);
    _hitParticle->Play();
  }
  PlayParticle(_stunParticle);
  _stunTween = GetScene()
                   .GetSystem<engine::TweenSystem>()
                   .DelayedCall(ObstacleParticleSeconds, [this] { StopParticle(_stunParticle); })
                   .SetTarget(*this);
}

void PenguinCharacter::HitBot(const engine::Collision& collision) {
  // Set before the checks, so a contact that ends at the next line also starts the cooldown.
  _lastHitTime = static_cast<float>(GetScene().GetTime().Now());
  if (!collision.rigidBody || !_movementController) return;
  engine::RigidBody& other = *collision.rigidBody;
  const vec3 d = other.GetSceneObject().GetTransform().GetPosition() - GetTransform().GetPosition();
  const PenguinMovementController& movement = *_movementController;
  // Tests in the road's frame for a front-to-back hit: offsets of 0.2 up, 0.5 right and 2 forward
  // are in line and stun both penguins; 0.2, 1.2 and 0.8 are not, and push the two apart.
  const bool inLine = std::abs(glm::dot(d, movement.RoadUp())) < 1.0f &&
                      std::abs(glm::dot(d, movement.RoadRight())) < 1.0f &&
                      std::abs(glm::dot(d, movement.RoadForward())) > 1.5f;
  if (inLine) {
    const bool flip = GetScene().GetRandom().Range(0.0f, 1.0f) < 0.5f;
    const vec3 point = collision.GetContact(0).point;
    ApplyStun(point, flip);
    if (auto* otherCharacter = other.GetSceneObject().GetComponent<PenguinCharacter>())
      otherCharacter->ApplyStun(point, !flip);
    return;
  }
  const float length = glm::length(d);
  // Points from this penguin to the other. Coinciding centres give the zero vector instead of a
  // division by zero, which leaves just the upward push.
  const vec3 n = length <= 0.00001f ? vec3(0.0f) : d / length;
  ApplyImpulse(other, n);
}

void PenguinCharacter::ApplyImpulse(engine::RigidBody& other, vec3 n) {
  const vec3 up(0.0f, 1.0f, 0.0f);
  const vec3 a = glm::cross(n, up);
  if (_rigidbody) {
    // For n = (1, 0, 0) this body gains (-10, 20, 0) and the other (10, 20, 0), whatever their
    // masses. The axis a is then (0, 0, 1), and the opposite signs make them tumble in opposite
    // senses.
    _rigidbody->AddForce(20.0f * up - 10.0f * n, engine::ForceMode::VelocityChange);
    _rigidbody->AddTorque(100.0f * a, engine::ForceMode::VelocityChange);
  }
  other.AddForce(10.0f * n + 20.0f * up, engine::ForceMode::VelocityChange);
  other.AddTorque(-100.0f * a, engine::ForceMode::VelocityChange);
}

void PenguinCharacter::ApplyStun(vec3 hitPosition, bool flipLeftDirection) {
  // A hit during a stun neither prolongs it nor adds to the crash count.
  if (_isInStun) return;
  _isInStun = true;
  ++_crashCount;
  if (_rigidbody) _rigidbody->SetDrag(StunDrag);
  if (_inputController) _inputController->SetEnabled(false);
  if (_hitParticle) {
    _hitParticle->GetTransform().SetPosition(hitPosition);
    _hitParticle->Play();
  }
  PlayParticle(_stunParticle);
  if (_animationController) _animationController->PlayStun(flipLeftDirection);
  _stunTween =
      GetScene().GetSystem<engine::TweenSystem>().DelayedCall(StunSeconds, [this] { EndStun(); }).SetTarget(*this);
  _stunEndTween = _stunTween;
}

void PenguinCharacter::EndStun() {
  if (_rigidbody) {
    _rigidbody->SetVelocity(vec3(0.0f));
    // Drag goes to 0, not to a saved value, so a drag set on the body before the stun does not
    // come back.
    _rigidbody->SetDrag(0.0f);
  }
  // This switch is separate from IsInputEnabled, so a stun that ends after the finish does not
  // lift the lock set by OnLevelFinished.
  if (_inputController) _inputController->SetEnabled(true);
  _isInStun = false;
  StopParticle(_stunParticle);
}

void PenguinCharacter::PlayParticle(engine::Ref<engine::ParticleSystem>& particle) {
  if (particle) particle->Play();
}

void PenguinCharacter::StopParticle(engine::Ref<engine::ParticleSystem>& particle) {
  if (particle) particle->Stop();
}
