#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

class TemplatesDemoDirector;

// On the templates demo's character: tells the director when it runs into an "Obstacle".
class TemplatesDemoBumper : public engine::Component {
 public:
  void SetDirector(engine::Ref<TemplatesDemoDirector> director) { _director = director; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<TemplatesDemoDirector> _director;
};
