#include "game/camera/SpeedLines.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

float SpeedLines::StrengthAt(float speed) const {
  const float span = std::max(fullSpeed - minSpeed, 1e-3f);
  return std::clamp((speed - minSpeed) / span, 0.0f, 1.0f);
}

void SpeedLines::Update() {
  engine::ParticleSystem* lines = _lines.Get();
  if (!lines) return;
  const engine::RigidBody* body = _body.Get();
  // Ground speed only: a fall into the snow is no rush forward.
  const engine::vec3 v = body ? body->GetVelocity() : engine::vec3(0.0f);
  const float w = StrengthAt(std::sqrt(v.x * v.x + v.z * v.z));
  lines->emissionRate = fullRate * w;
  // Faster and shorter-lived as the speed grows, so they rush past.
  lines->startSpeed = 40.0f + 25.0f * w;
  lines->startLifetime = 0.5f - 0.15f * w;
}
