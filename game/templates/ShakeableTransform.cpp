/*
 * InduceStress only adds to the stored trauma; Update turns it into a local pose each frame and
 * then drains it.
 */
#include "game/templates/ShakeableTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Noise.h"
#include "engine/scene/Scene.h"

void ShakeableTransform::Awake() {
  seed = GetScene().GetRandom().Range(0.0f, 1.0f);
}

void ShakeableTransform::InduceStress(float stress) {
  trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

void ShakeableTransform::Update() {
  const engine::Time& time = GetScene().GetTime();
  // With the default exponent, trauma 0.5 gives shake 0.25, so an axis with maximum 0.5 moves by
  // about 0.125 at most.
  const float shake = std::pow(trauma, traumaExponent);
  const float now = static_cast<float>(time.time);
  // Noise in -1..1 on its own row per axis and channel.
  auto noise = [&](float row, float offset) {
    return 2.0f * engine::Math::PerlinNoise(seed + row, (now + offset) * frequency) - 1.0f;
  };
  engine::Transform& t = GetTransform();
  t.SetLocalPosition(shake * engine::vec3(maximumTranslationShake.x * noise(0, 10),
                                          maximumTranslationShake.y * noise(1, 20),
                                          maximumTranslationShake.z * noise(2, 30)));
  t.SetLocalRotation(
      engine::Math::Euler(shake * engine::vec3(maximumAngularShake.x * noise(3, 0), maximumAngularShake.y * noise(4, 0),
                                               maximumAngularShake.z * noise(5, 0))));
  // Drained after the pose is set, so a fresh hit shows at full strength first; at the default 1.5
  // per second, full trauma lasts about 0.67 s.
  trauma = std::clamp(trauma - recoverySpeed * time.deltaTime, 0.0f, 1.0f);
}
