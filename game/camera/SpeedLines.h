#pragma once

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

// Speed lines past the race view at the speeds the penguins really race at: silent
// below minSpeed, growing to their full rate and pace at fullSpeed (a penguin slides
// at about 10 on snow and 16 on ice). They ride the view beside the race camera's
// own streaks, which only begin far faster. Looks only: reads the body's ground
// speed (falling does not count) and sets its effect's rate, start speed and life.
class SpeedLines : public engine::Component {
 public:
  // Body speeds (units/s) where the lines begin and where they are at full strength.
  float minSpeed = 12.0f;
  float fullSpeed = 17.0f;
  // Lines per second at full strength.
  float fullRate = 90.0f;

  void SetTarget(engine::Ref<engine::RigidBody> body, engine::Ref<engine::ParticleSystem> lines) {
    _body = body;
    _lines = lines;
  }

  // Strength 0..1 at `speed`.
  float StrengthAt(float speed) const;

  void Update() override;

 private:
  engine::Ref<engine::RigidBody> _body;
  engine::Ref<engine::ParticleSystem> _lines;
};
