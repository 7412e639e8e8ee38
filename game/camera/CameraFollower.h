#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraState.h"
#include "game/foundation/FloatRange.h"
#include "game/foundation/Singleton.h"

class GameManager;
class LevelManager;
class LevelEnvironment;

// The race camera (scene-unique), on the camera's own object. It keeps a horizontal
// offset behind the player's penguin, turned with the penguin's heading (yaw only,
// smoothed), at a height band above it, and looks at it. The player's penguin
// switches its rigs: the level intro (swung round to the penguin's front), the race
// (with a speed zoom and speed streaks), the finish (a slow orbit) and an instant
// re-acquire after a put-back. Positions are critically damped per axis.
class CameraFollower : public Singleton<CameraFollower> {
 public:
  // What the scene sets.
  struct Wiring {
    // The player penguin's body (its speed drives zoom and streaks) and root object (followed).
    engine::Ref<engine::RigidBody> targetBody;
    engine::Ref<engine::SceneObject> target;
    // The camera whose field of view zooms, the speed streaks and the falling snow.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::ParticleSystem> warpParticle;
    engine::Ref<engine::SceneObject> snowParticle;
    // Height band above the target, world units.
    FloatRange minMaxY{2.5f, 12.0f};
    // Per-frame heading interpolation factor, and the smoothing times (seconds).
    float rotationalFollow = 0.5f;
    float smoothDampXZ = 0.1f;
    float smoothDampY = 0.2f;
  };

  // Heading turn of the intro and finish rigs, degrees about y.
  static constexpr float FlipDegrees = -150.0f;
  // The finish orbit, degrees per second.
  static constexpr float FinishOrbitDegreesPerSecond = -10.0f;
  // Seconds the easing back to the authored follow values takes.
  static constexpr float EaseSeconds = 2.0f;

  // Set before the scene starts (the creation step reads the camera's placement).
  void SetWiring(const Wiring& wiring);
  // The player's penguin (body and root object) and the camera to zoom; the rest stays.
  void SetTarget(engine::Ref<engine::RigidBody> targetBody, engine::Ref<engine::SceneObject> target,
                 engine::Ref<engine::Camera> camera);
  // The speed streaks and the falling snow (either may be empty).
  void SetEffects(engine::Ref<engine::ParticleSystem> warpParticle, engine::Ref<engine::SceneObject> snowParticle);

  // Creation step: offset and poses from the scene's placement; subscribes Reset to level loads.
  void Awake() override;
  void OnDestroySpecific() override;
  // Follow, then (racing only) zoom, then streaks.
  void Update() override;

  // Back to the creation pose; the state and follow values stay.
  void Reset();
  // Called by the player's penguin when a level loads.
  void TransitionToStartIntro();
  // Called by the player's penguin when the race starts.
  void StartGame();
  // Called by the player's penguin when it finishes.
  void TransitionToFinishLevel();
  // Called when the player's penguin is put back on the road.
  void TransitionInstant();

  CameraState GetCameraState() const { return _cameraState; }
  bool IsFlipRotation() const { return _flipRotation; }
  engine::vec3 GetOffset() const { return _offset; }
  FloatRange GetMinMaxY() const { return _minMaxY; }
  float GetRotationalFollow() const { return _rotationalFollow; }
  float GetSmoothDampXZ() const { return _smoothDampXZ; }
  float GetSmoothDampY() const { return _smoothDampY; }

 private:
  void FollowStep(float deltaTime);
  void ZoomStep(float deltaTime, float speed);
  void StreakStep(float speed);
  void SetSnow(bool on);
  bool IsGameStarted() const;
  engine::Routine EaseToInitialValues();

  CameraState _cameraState = CameraState::Intro;
  engine::Ref<engine::RigidBody> _targetBody;
  engine::Ref<engine::SceneObject> _target;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::ParticleSystem> _warpParticle;
  engine::Ref<engine::SceneObject> _snowParticle;
  engine::vec3 _offset{0.0f};
  FloatRange _minMaxY{2.5f, 12.0f};
  float _rotationalFollow = 0.5f;
  float _smoothDampXZ = 0.1f;
  float _smoothDampY = 0.2f;
  bool _flipRotation = false;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<GameManager> _gameManager;
  engine::vec3 _initialOffset{0.0f};
  engine::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::quat _newTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::vec3 _initialPosition{0.0f};
  engine::vec3 _velocity{0.0f};
  float _initialRotationalFollow = 0.5f;
  float _initialSmoothDampXZ = 0.1f;
  float _initialSmoothDampY = 0.2f;
  float _elapsedTime = 0.0f;
  engine::SubscriptionId _levelLoadedSubscription = 0;
};
