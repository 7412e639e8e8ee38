#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

// A burst of particles at a time into the system's play time.
struct ParticleBurst {
  // Seconds after the start of each cycle.
  float time = 0.0f;
  int count = 10;
};

// Particles emitted from the object's position in a cone round its +z, moving in
// world space, drawn as camera-facing octagons holding a soft round dot (the
// SoftParticle shader, or the material given with SetSharedMaterial), or as streaks
// along their motion (lengthScale).
// Play and Stop act on the child systems too (systems on descendant objects).
// Stopping ends emission; live particles fade out.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  // Particles per second while playing.
  float emissionRate = 10.0f;
  // Speed of a new particle, world units per second.
  float startSpeed = 5.0f;
  // Life of a new particle, seconds.
  float startLifetime = 1.0f;
  // Side of a new particle's quad, world units.
  float startSize = 0.3f;
  // Stretches each quad along its particle's velocity into a streak: its length is
  // the size plus speed x lengthScale (seconds), its width the size. 0: round,
  // facing the camera.
  float lengthScale = 0.0f;
  // Colour of a new particle; its alpha fades to 0 over the life.
  vec4 startColor{1.0f};
  // Half-angle of the emission cone round +z, degrees (0: a straight jet; 90: a half sphere).
  float coneAngle = 25.0f;
  // Multiplier of world gravity (9.81 down) on the particles.
  float gravityModifier = 0.0f;
  // Length of one cycle, seconds; bursts repeat each cycle while looping.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  // Upper limit of live particles.
  int maxParticles = 1000;
  std::vector<ParticleBurst> bursts;

  // Starts emitting (and the children).
  void Play(bool withChildren = true);
  // Stops emitting (and the children); live particles run out their life.
  void Stop(bool withChildren = true);
  // Removes every live particle (and the children's).
  void Clear(bool withChildren = true);
  // Emits `count` particles now (none in a scene that is not drawn).
  void Emit(int count);
  // Emitting, or still showing particles of an earlier emission.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing; }
  int GetParticleCount() const { return static_cast<int>(_particles.size()); }
  // Advances the particles by `deltaTime` seconds (what Update does each frame while
  // the scene is drawn).
  void Simulate(float deltaTime);

  // A white round sprite whose alpha falls off to the rim, 32 x 32 texels (the dot
  // the default material draws, as a texture for other materials).
  static std::shared_ptr<Texture2D> SoftSprite();

  void Awake() override;
  void Update() override;
  Bounds GetBounds() const override;
  void Render(const RenderView& view) override;

 private:
  struct Particle {
    vec3 position;
    vec3 velocity;
    float age;
    float lifetime;
    float size;
    vec4 color;
  };

  std::vector<ParticleSystem*> Children() const;

  std::vector<Particle> _particles;
  Random _random;
  Mesh _mesh;
  bool _playing = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;
  std::size_t _nextBurst = 0;
};

}  // namespace engine
