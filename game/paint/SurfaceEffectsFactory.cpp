#include "game/paint/SurfaceEffectsFactory.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

using engine::vec3;
using engine::vec4;

SurfaceEffectsFactory::Built SurfaceEffectsFactory::Build(engine::Scene& scene, engine::SceneObject& parent,
                                                          float groundDepth) {
  Built built;
  // Just above the road, so the ribbon is not cut by it.
  engine::SceneObject& trailObject = scene.CreateObject("Ice Trail", &parent.GetTransform());
  trailObject.GetTransform().SetLocalPosition(vec3(0.0f, -groundDepth + 0.06f, -0.3f));
  auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
  trail.time = 0.7f;
  trail.startWidth = 1.5f;
  trail.endWidth = 0.5f;
  trail.startColor = vec4(0.72f, 0.9f, 1.0f, 0.75f);
  trail.endColor = vec4(0.55f, 0.8f, 1.0f, 0.0f);
  trail.minVertexDistance = 0.25f;
  trail.SetEnabled(false);
  built.trail = trail;

  const char* names[] = {"Snow Spray L", "Snow Spray R"};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    engine::SceneObject& spray = scene.CreateObject(names[i], &parent.GetTransform());
    spray.GetTransform().SetLocalPosition(vec3(0.55f * side, -groundDepth + 0.2f, 0.0f));
    // Thrown outward, up and back, fanning out either side of the penguin.
    spray.GetTransform().SetLocalRotation(engine::Math::LookRotation(vec3(0.9f * side, 0.8f, -0.6f)));
    auto& particles = spray.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 130.0f;
    particles.startSpeed = 8.0f;
    particles.startLifetime = 0.45f;
    particles.startSize = 0.3f;
    // Flecks drawn out along their flight, a shade bluer than the lit snow, so the
    // spray reads against the white road.
    particles.lengthScale = 0.035f;
    particles.startColor = vec4(0.7f, 0.79f, 0.94f, 1.0f);
    particles.coneAngle = 30.0f;
    particles.gravityModifier = 0.8f;
    particles.maxParticles = 80;
    spray.SetActive(false);
    (i == 0 ? built.snowParticle : built.snowParticle2) = spray;
  }
  return built;
}
