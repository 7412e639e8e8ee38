/*
 * Keeps live particles in one array that is advanced on the CPU and turned into a single mesh each
 * time it is drawn. Update feeds the frame time to Simulate, which moves and removes particles
 * first, then emits new ones through Emit; Render only reads the array. Play and Stop change the
 * emission state and leave live particles alone, so Simulate keeps moving them after a stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Corners of an octagon round the unit circle, counter-clockwise.
constexpr float kOctagonFar = 1.0f, kOctagonNear = 0.41421356f;
// 0.41421356 is the tangent of 22.5 degrees, which makes the octagon regular with its edges
// touching the unit circle, so no part of the dot is cut off.
constexpr vec2 kOctagon[8] = {{kOctagonFar, -kOctagonNear},  {kOctagonFar, kOctagonNear},
                              {kOctagonNear, kOctagonFar},   {-kOctagonNear, kOctagonFar},
                              {-kOctagonFar, kOctagonNear},  {-kOctagonFar, -kOctagonNear},
                              {-kOctagonNear, -kOctagonFar}, {kOctagonNear, -kOctagonFar}};

}  // namespace

std::shared_ptr<Texture2D> ParticleSystem::SoftSprite() {
  constexpr int kSize = 32;
  auto sprite = std::make_shared<Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Texel centres map to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875. Beyond radius 1
      // the falloff clamps to 0; halfway out it is 0.5, squared to an alpha of 0.25.
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      sprite->SetPixel(x, y, vec4(1.0f, 1.0f, 1.0f, falloff * falloff));
    }
  return sprite;
}

// The seed is fixed, so systems with equal settings and equal steps emit the same directions.
ParticleSystem::ParticleSystem() : _random(0x5eed1234u) {}

void ParticleSystem::Awake() {
  if (playOnAwake) _playing = true;
}

// Walks the descendants at every depth with an explicit stack, leaving out this object. Because
// grandchildren are already in the list, callers pass false on to each child; passing true would
// visit deeper systems repeatedly.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
  std::vector<ParticleSystem*> out;
  std::vector<const Transform*> stack(GetTransform().GetChildren().begin(), GetTransform().GetChildren().end());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    for (ParticleSystem* system : t->GetSceneObject().GetComponents<ParticleSystem>()) out.push_back(system);
    for (Transform* child : t->GetChildren()) stack.push_back(child);
  }
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  // Playing a system that is already running does not restart its cycle or repeat its bursts.
  if (!_playing) {
    _time = 0.0f;
    _nextBurst = 0;
    _emitDebt = 0.0f;
  }
  _playing = true;
  if (withChildren)
    for (ParticleSystem* child : Children()) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
  _playing = false;
  if (withChildren)
    for (ParticleSystem* child : Children()) child->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
  _particles.clear();
  if (withChildren)
    for (ParticleSystem* child : Children()) child->Clear(false);
}

void ParticleSystem::Emit(int count) {
  if (!GetScene().IsDrawn()) return;
  const Transform& t = GetTransform();
  const vec3 origin = t.GetPosition();
  const quat rotation = t.GetRotation();
  const float spread = std::clamp(coneAngle, 0.0f, 180.0f) * Math::Deg2Rad;
  // Room for the most the system may hold, once: emitting never allocates again.
  if (count > 0 && _particles.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0)))
    _particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    // Uniform direction inside the cone round +z.
    const float cosMax = std::cos(spread);
    // Equal steps of z cover equal areas of a sphere, so a uniform z gives uniform directions. At
    // 0 degrees cosMax is 1 and each direction is +z; at 90 degrees z runs from 0 to 1.
    const float z = cosMax + (1.0f - cosMax) * _random.Value();
    // Rounding could push 1 - z * z just below zero, and its root would be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = _random.Range(0.0f, 6.2831853f);
    const vec3 direction = rotation * vec3(r * std::cos(phi), r * std::sin(phi), z);
    // The lifetime floor keeps Render's division by it finite.
    _particles.push_back(
        {origin, direction * startSpeed, 0.0f, std::max(startLifetime, 0.001f), startSize, startColor});
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  const vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  for (Particle& p : _particles) {
    p.age += deltaTime;
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
  }
  // Removal comes before emission, so expired particles make room under maxParticles and new ones
  // start at age 0.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;

  // Bursts must be sorted by time: the loop stops at the first one not yet due. A long step can
  // fire several.
  _time += deltaTime;
  while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _time) Emit(bursts[_nextBurst++].count);
  // The fraction of a particle is carried over. At 10 per second and steps of 0.016 s each adds
  // 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
  _emitDebt += std::max(emissionRate, 0.0f) * deltaTime;
  const int whole = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(whole);
  Emit(whole);
  if (_time >= duration) {
    if (loop) {
      // Keeps the overshoot so cycles do not drift: with a duration of 5, a time of 5.02 becomes
      // 0.02.
      _time = std::fmod(_time, std::max(duration, 0.001f));
      _nextBurst = 0;
    } else {
      _playing = false;
    }
  }
}

void ParticleSystem::Update() {
  // Particles are only seen: a scene that is not drawn leaves them where they are.
  if (!GetScene().IsDrawn()) return;
  Simulate(GetScene().GetTime().deltaTime);
}

Bounds ParticleSystem::GetBounds() const {
  if (_particles.empty()) return Renderer::GetBounds();
  Bounds b{_particles.front().position, _particles.front().position};
  for (const Particle& p : _particles) {
    // Half the width plus half the length bounds any corner's distance, whichever way the shape
    // faces. Size 0.3, speed 5 and lengthScale 0.1 give 0.3 + 0.25 = 0.55.
    const float reach = p.size + (lengthScale > 0.0f ? 0.5f * glm::length(p.velocity) * lengthScale : 0.0f);
    b.min = glm::min(b.min, p.position - vec3(reach));
    b.max = glm::max(b.max, p.position + vec3(reach));
  }
  return b;
}

void ParticleSystem::Render(const RenderView& view) {
  if (_particles.empty()) return;
  if (!Graphics::IsAvailable()) return;
  if (_materials.empty()) {
    // Made on first draw, when the shared content is known to be reachable.
    // Soft round dots worked out per pixel: the same look as the soft sprite, without
    // a texture read.
    SetSharedMaterial(
        std::make_shared<Material>(Shader::Load(GetScene().GetContent(), "SoftParticle", GetScene().GetLog())));
  }
  const vec3 right = view.cameraRotation * vec3(1.0f, 0.0f, 0.0f);
  const vec3 up = view.cameraRotation * vec3(0.0f, 1.0f, 0.0f);
  _mesh.positions.clear();
  _mesh.uvs.clear();
  _mesh.colors.clear();
  _mesh.indices.clear();
  for (const Particle& p : _particles) {
    const float h = p.size * 0.5f;
    vec3 across = right * h;
    vec3 along = up * h;
    if (lengthScale > 0.0f) {
      // A streak: long along the motion, turned about it to face the camera.
      const float speed = glm::length(p.velocity);
      // Perpendicular to both the motion and the line to the camera. It vanishes when the particle
      // rests or moves straight along that line; the camera-facing axes set above then stay in
      // use.
      const vec3 side = glm::cross(p.velocity, view.cameraPosition - p.position);
      const float sideLength = glm::length(side);
      if (speed > 1e-4f && sideLength > 1e-6f) {
        across = side * (h / sideLength);
        // Dividing by speed normalises the velocity. With h = 0.15, speed 5 and lengthScale 0.1
        // the half length is 0.4, so the streak is 0.8 long.
        along = p.velocity * ((h + 0.5f * speed * lengthScale) / speed);
      }
    }
    const vec4 color(vec3(p.color), p.color.w * (1.0f - p.age / p.lifetime));
    // An octagon round the dot (texture coordinates 0..1 span the dot's square): it
    // leaves out the square's corners, where the dot is clear, so a software
    // rasterizer blends about a sixth fewer pixels.
    const auto base = static_cast<std::uint32_t>(_mesh.positions.size());
    for (const vec2& corner : kOctagon) {
      _mesh.positions.push_back(p.position + across * corner.x + along * corner.y);
      _mesh.uvs.push_back(corner * 0.5f + 0.5f);
      _mesh.colors.push_back(color);
    }
    // A fan of six triangles from the first corner, wound opposite to the corner order.
    for (std::uint32_t i = 1; i + 1 < 8; ++i) _mesh.indices.insert(_mesh.indices.end(), {base, base + i + 1, base + i});
  }
  _mesh.MarkChanged();
  Material& material = *_materials.front();
  // Positions are already in world space, hence the identity matrix.
  Graphics::DrawMesh(_mesh, glm::mat4(1.0f), material, 0, -1, GetOverrides(), view.globals);
}

}  // namespace engine
