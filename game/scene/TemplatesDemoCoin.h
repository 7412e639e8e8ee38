#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/templates/CollectibleHUDCollector.h"

// A coin of the templates demo: collected when the "Player" walks into its trigger.
class TemplatesDemoCoin : public engine::Component {
 public:
  void SetCollector(engine::Ref<CollectibleHUDCollector> collector) { _collector = collector; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<CollectibleHUDCollector> _collector;
};
