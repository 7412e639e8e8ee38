#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/penguin/PenguinData.h"

namespace engine {
class RigidBody;
class ParticleSystem;
class TextLabel3D;
class Transform;
struct Collision;
}  // namespace engine
class PenguinMovementController;
class PenguinAnimationController;
class AbstractInputController;
class Suspension;
class RigidbodyKeepUpRight;
class Jumper;
class CameraFollower;
class GameManager;
class LevelEnvironment;
struct PenguinParts;

// Root component of every racing penguin. It switches the penguin between its three
// tuning sets (before the race, during it, after the finish), puts it on its start
// position at a level load, enters the race at the level start, ends it at the
// finish line, and handles contacts: snow-ground crashes, obstacle hits and the
// player's bumps into bots.
class PenguinCharacter : public engine::Component {
 public:
  enum class PlayerType { Player = 0, Bot = 1 };

  // Speed of a contact's impulse (length) above which an obstacle stops the penguin.
  static constexpr float ObstacleImpulse = 10.0f;
  // Seconds between two handled player–bot contacts.
  static constexpr float HitCooldown = 2.0f;
  // Drag while stunned, and the stun's length in seconds.
  static constexpr float StunDrag = 25.0f;
  static constexpr float StunSeconds = 1.0f;
  // Seconds the stun particles of an obstacle hit keep playing.
  static constexpr float ObstacleParticleSeconds = 2.0f;
  // Seconds from the finish to the win or lose animation.
  static constexpr float FinishAnimationDelay = 1.0f;
  // A snow-ground crash: nose-down pitch in degrees, its tween and the pause after it, seconds.
  static constexpr float CrashPitch = 70.0f;
  static constexpr float CrashRotateSeconds = 0.2f;
  static constexpr float CrashPauseSeconds = 0.8f;

  // Player for the player's penguin, Bot for bots; set in the scene.
  PlayerType type = PlayerType::Player;

  // Wires the penguin's own components (the scene's references).
  void SetParts(const PenguinParts& parts);
  void SetStunParticle(engine::Ref<engine::ParticleSystem> particle) { _stunParticle = particle; }
  void SetHitParticle(engine::Ref<engine::ParticleSystem> particle) { _hitParticle = particle; }
  // The three tuning sets: in the race, before it and after the finish.
  void SetTuning(const PenguinData& inLevel, const PenguinData& outOfLevel, const PenguinData& onFinish);

  // Road percent of the penguin (0..1), from its movement controller.
  float RoadPercent() const;
  // True from the level start (and after the finish) until the next reset.
  bool IsInRace() const { return _isInRace; }
  bool IsInStun() const { return _isInStun; }
  // Snow-ground crashes, obstacle hits and stuns since the last reset.
  int CrashCount() const { return _crashCount; }
  // The tuning set in use now.
  const PenguinData& CurrentData() const { return *_currentData; }
  // Which tuning set is in use: "before race", "in race" or "finished" (for the developer panel).
  const char* CurrentDataName() const {
    return _currentData == &_inLevelData ? "in race" : _currentData == &_onFinishLevelData ? "finished" : "before race";
  }
  const std::string& GetDisplayName() const { return _displayName; }

  // Puts the penguin at rest on `resetTransform`, out of the race, with its input on.
  virtual void Reset(engine::Transform& resetTransform);
  // The penguin crossed the finish line: finish tuning, input off and released, and
  // one second later the win or lose animation.
  void OnLevelFinished(bool hasFinishedFirst);
  // The name shown above the penguin.
  void SetName(const std::string& name);
  // Stuns the penguin for a second: heavy drag, input off, a spin to one side.
  void ApplyStun(engine::vec3 hitPosition, bool flipLeftDirection);

  engine::Ref<PenguinMovementController> GetMovementController() const { return _movementController; }
  engine::Ref<AbstractInputController> GetInputController() const { return _inputController; }
  engine::Ref<engine::RigidBody> GetRigidbody() const { return _rigidbody; }

  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void SetPenguinData(const PenguinData& data);

 private:
  void OnLevelLoadingFinished(LevelEnvironment* environment);
  void OnLevelStarted(int levelIndex);
  void CrashIntoSnowGround();
  void EndCrash();
  void HitObstacle(const engine::Collision& collision);
  void HitBot(const engine::Collision& collision);
  void ApplyImpulse(engine::RigidBody& other, engine::vec3 n);
  void EndStun();
  void PlayParticle(engine::Ref<engine::ParticleSystem>& particle);
  void StopParticle(engine::Ref<engine::ParticleSystem>& particle);

  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<PenguinMovementController> _movementController;
  engine::Ref<PenguinAnimationController> _animationController;
  engine::Ref<AbstractInputController> _inputController;
  engine::Ref<Suspension> _suspension;
  engine::Ref<RigidbodyKeepUpRight> _keepUpRight;
  PenguinData _inLevelData;
  PenguinData _outOfLevelData;
  PenguinData _onFinishLevelData;
  engine::Ref<Jumper> _jumper;
  engine::Ref<engine::ParticleSystem> _stunParticle;
  engine::Ref<engine::ParticleSystem> _hitParticle;
  engine::Ref<engine::TextLabel3D> _name;
  bool _isInRace = false;
  engine::Ref<CameraFollower> _cameraFollower;
  engine::Ref<GameManager> _gameManager;
  engine::Tween _delayTween;
  engine::Tween _stunTween;
  float _lastHitTime = 0.0f;
  bool _isInStun = false;

  // The stun's own end, kept apart from _stunTween: an obstacle hit during a stun
  // replaces _stunTween, and a reset must still end the stun.
  engine::Tween _stunEndTween;
  // The running snow-ground crash; a reset stops it so that it cannot move the
  // penguin off its new start position.
  engine::Sequence _crashSequence;
  bool _isCrashing = false;
  int _crashCount = 0;
  const PenguinData* _currentData = &_outOfLevelData;
  std::string _displayName;
  engine::SubscriptionId _loadingSubscription = 0;
  engine::SubscriptionId _startSubscription = 0;
};
