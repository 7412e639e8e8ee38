#include "game/camera/SpeedLines.h"

#include <algorithm>

#include "engine/math/Math.h"

float SpeedLines::StrengthAt(float speed) const {
  const float span = std::max(fullSpeed - minSpeed, 1e-3f);
  return std::clamp((speed - minSpeed) / span, 0.0f, 1.0f);
}

void SpeedLines::Update() {
  engine::ParticleSystem* lines = _lines.Get();
  if (!lines) return;
  const engine::RigidBody* body = _body.Get();
  const float w = body ? StrengthAt(glm::length(body->GetVelocity())) : 0.0f;
  lines->emissionRate = fullRate * w;
  // Faster and shorter-lived as the speed grows, so they rush past.
  lines->startSpeed = 40.0f + 25.0f * w;
  lines->startLifetime = 0.5f - 0.15f * w;
}
