/*
 * Moves the camera after its target each frame and switches between follow rigs. The transition
 * methods only set the state, offset, height band and smoothing values; FollowStep reads them
 * every frame, so a switch shows as a glide and not a cut unless the smoothing is set to zero.
 * Awake records the authored pose and values, which Reset and EaseToInitialValues later return to,
 * so wiring has to be set before it. The zoom runs only in the InGame state, the streaks in every
 * state.
 */
#include "game/camera/CameraFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

using engine::quat;
using engine::vec3;
namespace Math = engine::Math;

namespace {

// Rig values of one transition (see the table in CameraFollower's transitions).
constexpr float IntroOffsetZ = 10.0f;
// Lower bounds of the height band for the intro, the race and the finish; the upper bound stays as
// wired.
constexpr float IntroBandMin = 2.5f;
constexpr float RaceBandMin = 10.0f;
constexpr float FinishBandMin = 8.0f;
constexpr float SlackRotationalFollow = 0.1f;

}  // namespace

void CameraFollower::SetWiring(const Wiring& wiring) {
  _targetBody = wiring.targetBody;
  _target = wiring.target;
  _camera = wiring.camera;
  _warpParticle = wiring.warpParticle;
  _snowParticle = wiring.snowParticle;
  _minMaxY = wiring.minMaxY;
  _rotationalFollow = wiring.rotationalFollow;
  _smoothDampXZ = wiring.smoothDampXZ;
  _smoothDampY = wiring.smoothDampY;
}

void CameraFollower::SetTarget(engine::Ref<engine::RigidBody> targetBody, engine::Ref<engine::SceneObject> target,
                               engine::Ref<engine::Camera> camera) {
  _targetBody = targetBody;
  _target = target;
  _camera = camera;
}

void CameraFollower::SetEffects(engine::Ref<engine::ParticleSystem> warpParticle,
                                engine::Ref<engine::SceneObject> snowParticle) {
  _warpParticle = warpParticle;
  _snowParticle = snowParticle;
}

void CameraFollower::Awake() {
  Singleton<CameraFollower>::Awake();
  engine::Transform& self = GetTransform();
  if (engine::SceneObject* target = _target.Get()) {
    // Points from the camera to the target, so FollowStep subtracts it: a camera at z -10 with its
    // target at z 0 gives an offset z of 10.
    _offset = _initialOffset = target->GetTransform().GetPosition() - self.GetPosition();
    _newTargetRotation = target->GetTransform().GetRotation();
  }
  _initialPosition = self.GetPosition();
  _initialRotation = self.GetRotation();
  engine::Scene& scene = GetScene();
  _levelManager = LevelManager::Instance(scene);
  if (LevelManager* levelManager = _levelManager.Get())
    _levelLoadedSubscription =
        levelManager->LevelLoadingFinishedEvent.Subscribe([this](LevelEnvironment*) { Reset(); });
  _gameManager = GameManager::Instance(scene);
  // The transitions overwrite the live values, so the authored ones are kept as the goals of
  // EaseToInitialValues.
  _initialRotationalFollow = _rotationalFollow;
  _initialSmoothDampXZ = _smoothDampXZ;
  _initialSmoothDampY = _smoothDampY;
}

void CameraFollower::OnDestroySpecific() {
  if (LevelManager* levelManager = _levelManager.Get())
    levelManager->LevelLoadingFinishedEvent.Unsubscribe(_levelLoadedSubscription);
}

// A scene without a GameManager counts as not started.
bool CameraFollower::IsGameStarted() const {
  const GameManager* gameManager = _gameManager.Get();
  return gameManager && gameManager->IsGameStarted();
}

void CameraFollower::Reset() {
  if (engine::SceneObject* target = _target.Get()) _newTargetRotation = target->GetTransform().GetRotation();
  // Clears the damping speed, or the camera would drift on from its restored pose with the motion
  // it had before.
  _velocity = vec3(0.0f);
  GetTransform().SetPositionAndRotation(_initialPosition, _initialRotation);
}

void CameraFollower::Update() {
  const float deltaTime = GetScene().GetTime().deltaTime;
  FollowStep(deltaTime);
  const engine::RigidBody* body = _targetBody.Get();
  // Without a body the speed is 0, which also turns the streaks off.
  const float speed = body ? glm::length(body->GetVelocity()) : 0.0f;
  if (_cameraState == CameraState::InGame) ZoomStep(deltaTime, speed);
  StreakStep(speed);
}

void CameraFollower::FollowStep(float deltaTime) {
  const engine::SceneObject* target = _target.Get();
  if (!target) return;
  const vec3 p = target->GetTransform().GetPosition();
  quat r = target->GetTransform().GetRotation();
  // The turn is 150 degrees and not 180, so the camera sees the target's front from somewhat to
  // one side.
  if (_flipRotation) r = r * Math::AngleAxis(FlipDegrees, Math::Up);
  if (_cameraState == CameraState::Finish) {
    _elapsedTime += deltaTime;
    // The angle grows with time in this state: 3 seconds give -30 degrees, a full circle takes 36
    // seconds.
    r = r * Math::AngleAxis(FinishOrbitDegreesPerSecond * _elapsedTime, Math::Up);
  }
  // A per-frame factor, on purpose not scaled by the frame time.
  _newTargetRotation = Math::Slerp(_newTargetRotation, r, std::clamp(_rotationalFollow, 0.0f, 1.0f));
  // Keeps the yaw alone, so a target pitching or rolling on a slope doesn't swing the camera up,
  // down or sideways.
  _newTargetRotation = Math::Euler(vec3(0.0f, Math::EulerAngles(_newTargetRotation).y, 0.0f));

  const vec3 d = _newTargetRotation * vec3(_offset.x, 0.0f, _offset.z);
  // After a yaw-only turn of a flat offset, d.y is 0, so the height is decided by the band: with
  // 10 to 12 the goal lies 10 above the target. The offset's own y plays no part.
  const vec3 goal(p.x - d.x, std::clamp(p.y - d.y, p.y + _minMaxY.min, p.y + _minMaxY.max), p.z - d.z);
  engine::Transform& self = GetTransform();
  const vec3 current = self.GetPosition();
  constexpr float NoSpeedLimit = std::numeric_limits<float>::infinity();
  const vec3 c(Math::SmoothDamp(current.x, goal.x, _velocity.x, _smoothDampXZ, NoSpeedLimit, deltaTime),
               Math::SmoothDamp(current.y, goal.y, _velocity.y, _smoothDampY, NoSpeedLimit, deltaTime),
               Math::SmoothDamp(current.z, goal.z, _velocity.z, _smoothDampXZ, NoSpeedLimit, deltaTime));

  // Looks from the new position `c`, not the old one, so the heading doesn't lag a frame behind
  // the move.
  const quat look = Math::LookRotation(p - c, Math::Up);
  const vec3 lookEuler = Math::EulerAngles(look);
  const vec3 currentEuler = self.GetEulerAngles();
  quat rotation;
  if (!IsGameStarted()) {
    // Before the race the heading faces the penguin at once; pitch and roll stay.
    rotation = Math::Euler(vec3(currentEuler.x, lookEuler.y, currentEuler.z));
  } else {
    // The heading at once, the pitch with a time constant of 2 seconds.
    rotation = Math::Slerp(Math::Euler(vec3(currentEuler.x, lookEuler.y, lookEuler.z)), look,
                           1.0f - std::exp(-0.5f * deltaTime));
  }
  self.SetPositionAndRotation(c, rotation);
}

void CameraFollower::ZoomStep(float deltaTime, float speed) {
  // 0 up to speed 10, 0.5 at 30, and 1 from 50 on. The field of view then aims for 60, 62.5 and 65
  // degrees.
  const float k = std::clamp((speed - 10.0f) / 40.0f, 0.0f, 1.0f);
  // The exponential form makes the approach independent of the frame rate: two half-length frames
  // close the same share of the gap as one full frame. The same factor moves _smoothDampXZ, which
  // EaseToInitialValues also changes while it runs.
  const float a = std::clamp(1.0f - std::exp(-2.0f * deltaTime), 0.0f, 1.0f);
  if (engine::Camera* camera = _camera.Get()) camera->fieldOfView += (60.0f + 5.0f * k - camera->fieldOfView) * a;
  // A fast penguin pulls ahead of a slacker camera.
  _smoothDampXZ += (0.1f + 0.15f * k - _smoothDampXZ) * a;
}

void CameraFollower::StreakStep(float speed) {
  engine::ParticleSystem* warp = _warpParticle.Get();
  if (!warp) return;
  // 0 up to speed 30 and 1 from 40 on. The rate subtracts 0.2, so streaks first appear above speed
  // 32 and reach 80 a second at 40.
  const float w = std::clamp((speed - 30.0f) / 10.0f, 0.0f, 1.0f);
  warp->emissionRate = 100.0f * std::clamp(w - 0.2f, 0.0f, 1.0f);
  warp->startSpeed = 50.0f + 50.0f * w;
  // Life shortens as speed grows, so the reach stays similar: 50 units a second for 1 second, or
  // 100 for half a second.
  warp->startLifetime = 0.5f + 0.5f * std::clamp(1.0f - w, 0.0f, 1.0f);
}

void CameraFollower::SetSnow(bool on) {
  if (engine::SceneObject* snow = _snowParticle.Get()) snow->SetActive(on);
}

// Slack values let the camera swing slowly round to the front: a tenth of the heading gap per
// frame and damping times of 1 second.
void CameraFollower::TransitionToStartIntro() {
  _cameraState = CameraState::Intro;
  _flipRotation = true;
  _offset.z = IntroOffsetZ;
  _minMaxY = FloatRange(IntroBandMin, _minMaxY.max);
  _rotationalFollow = SlackRotationalFollow;
  _smoothDampXZ = 1.0f;
  _smoothDampY = 1.0f;
  SetSnow(true);
  _velocity = vec3(0.0f);
}

void CameraFollower::StartGame() {
  _cameraState = CameraState::InGame;
  _flipRotation = false;
  _offset.z = _initialOffset.z;
  _minMaxY = FloatRange(RaceBandMin, _minMaxY.max);
  SetSnow(false);
  _velocity = vec3(0.0f);
  // Eases from the slack values the intro left, so the camera tightens up gradually at the start.
  StartRoutine(EaseToInitialValues());
}

void CameraFollower::TransitionToFinishLevel() {
  _cameraState = CameraState::Finish;
  _flipRotation = true;
  _offset.z = _initialOffset.z;
  _minMaxY = FloatRange(FinishBandMin, _minMaxY.max);
  _rotationalFollow = SlackRotationalFollow;
  _smoothDampXZ = 0.5f;
  _smoothDampY = 0.5f;
  SetSnow(true);
  // The orbit must begin at zero, or a second finish would jump to the angle the last one ended
  // on.
  _elapsedTime = 0.0f;
  _velocity = vec3(0.0f);
}

// Leaves _cameraState and the snow as they are, so a put-back in the race keeps zooming.
void CameraFollower::TransitionInstant() {
  _flipRotation = false;
  _offset.z = _initialOffset.z;
  _minMaxY = FloatRange(RaceBandMin, _minMaxY.max);
  // A factor of 1 takes the target's heading in one frame, and zero damping times bring the
  // position to its goal practically at once. The easing then restores the normal lag.
  _rotationalFollow = 1.0f;
  _smoothDampXZ = 0.0f;
  _smoothDampY = 0.0f;
  _velocity = vec3(0.0f);
  StartRoutine(EaseToInitialValues());
}

engine::Routine CameraFollower::EaseToInitialValues() {
  const engine::Time& time = GetScene().GetTime();
  const double start = time.time;
  // `time` is a reference, so it shows the current time whenever the routine resumes.
  while (time.time - start <= EaseSeconds) {
    // Grows with the square of the time: 0.25 after 1 second, 1 after 2. It is applied to the
    // remaining gap on each pass, so the values settle well before the end, and sooner at higher
    // frame rates.
    const float t = std::min(static_cast<float>(std::pow((time.time - start) * 0.5, 2.0)), 1.0f);
    _rotationalFollow += (_initialRotationalFollow - _rotationalFollow) * t;
    _smoothDampXZ += (_initialSmoothDampXZ - _smoothDampXZ) * t;
    _smoothDampY += (_initialSmoothDampY - _smoothDampY) * t;
    co_await engine::WaitFrames{};
  }
  // The last pass may fall just short of 2 seconds, so the exact values are set here.
  _rotationalFollow = _initialRotationalFollow;
  _smoothDampXZ = _initialSmoothDampXZ;
  _smoothDampY = _initialSmoothDampY;
}
