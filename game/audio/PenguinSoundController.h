#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/penguin/Jumper.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine
class PenguinMovementController;
class IsOnIceDetector;
class Suspension;
class PenguinCharacter;
struct PenguinParts;

// The sounds of one penguin, made from what the penguin already does; it changes
// nothing about it. While it waddles and pushes: steps, faster with speed. The hop
// onto the belly and the landing. While it slides on the ground: a loop whose
// volume and pitch follow speed, the dull snow loop or the bright ice loop as the
// on-ice flag says, crossfading when the surface changes. Contacts of its body: a
// crash into snow ground, a hard hit on an obstacle, a bump into a bot; and the
// character's stuns.
class PenguinSoundController : public engine::Component {
 public:
  // Speed at which the slide loop is at full volume and highest pitch, units/s.
  static constexpr float FullSlideSpeed = 16.0f;
  // Pitch of the slide loop at rest and at FullSlideSpeed.
  static constexpr float SlowSlidePitch = 0.75f;
  static constexpr float FastSlidePitch = 1.25f;
  // Seconds between push steps when slow and when fast.
  static constexpr float SlowStepSeconds = 0.34f;
  static constexpr float FastStepSeconds = 0.18f;
  // Speed below which a waddling penguin makes no steps, units/s.
  static constexpr float StepSpeed = 0.5f;
  // Total impulse length above which an obstacle contact is a hit (the penguin's own rule).
  static constexpr float ObstacleImpulse = 10.0f;
  // Distance at which this penguin's sounds fade to nothing for the listener, world units.
  static constexpr float AudibleDistance = 40.0f;
  // Seconds over which the slide loops cross between snow and ice, and fade out.
  static constexpr float SurfaceFadeSeconds = 0.12f;
  // Seconds in which the same contact sound does not play again.
  static constexpr float ContactCooldownSeconds = 0.5f;

  // Wiring to the penguin's parts.
  void Setup(const PenguinParts& parts);
  // True for the player's penguin: it alone sounds its bumps into bots.
  void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }
  // Scales every sound of this penguin (bots are quieter), 0..1.
  void SetVolume(float volume) { _volume = volume; }
  // Where the player hears from (the player's penguin); unset: no fall-off with distance.
  void SetListener(engine::Ref<engine::SceneObject> listener) { _listener = listener; }

  // The penguin's character, whose stuns sound (found on the same object when not set).
  void SetCharacter(engine::Ref<PenguinCharacter> character) { _character = character; }

  // The loops' voices (none while not sliding); for tests.
  engine::VoiceId SnowLoop() const { return _snowLoop; }
  engine::VoiceId IceLoop() const { return _iceLoop; }
  // Volumes last given to the two loops, 0..1 before the cue volume.
  float SnowLoopVolume() const { return _snowVolume; }
  float IceLoopVolume() const { return _iceVolume; }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UpdateSteps(float speed);
  void UpdateSlide(float speed, bool isSliding);
  void StopLoops();
  bool CooledDown(double& lastTime) const;
  // The volume scale with the fall-off toward the listener, 0..1.
  float Gain() const;

  engine::Ref<PenguinMovementController> _movement;
  engine::Ref<Jumper> _jumper;
  engine::Ref<IsOnIceDetector> _onIceDetector;
  engine::Ref<Suspension> _suspension;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<PenguinCharacter> _character;
  engine::Ref<engine::SceneObject> _listener;
  bool _isPlayer = true;
  bool _wasInStun = false;
  float _volume = 1.0f;
  Jumper::JumperState _lastState = Jumper::JumperState::Walking;
  float _stepTimer = 0.0f;
  bool _stepLeft = false;
  engine::VoiceId _snowLoop;
  engine::VoiceId _iceLoop;
  float _snowVolume = 0.0f;
  float _iceVolume = 0.0f;
  double _lastCrashTime = -1.0e9;
  double _lastHitTime = -1.0e9;
  double _lastBumpTime = -1.0e9;
};
