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
    spray.GetTransform().SetLocalPosition(vec3(0.45f * side, -groundDepth + 0.15f, -0.2f));
    // Thrown up and back, a little outward.
    spray.GetTransform().SetLocalRotation(engine::Math::LookRotation(vec3(0.45f * side, 0.75f, -1.0f)));
    auto& particles = spray.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 45.0f;
    particles.startSpeed = 3.5f;
    particles.startLifetime = 0.5f;
    particles.startSize = 0.45f;
    particles.startColor = vec4(0.97f, 0.98f, 1.0f, 0.9f);
    particles.coneAngle = 22.0f;
    particles.gravityModifier = 0.6f;
    particles.maxParticles = 40;
    spray.SetActive(false);
    (i == 0 ? built.snowParticle : built.snowParticle2) = spray;
  }
  return built;
}
