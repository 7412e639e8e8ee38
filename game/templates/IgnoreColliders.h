#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

// Makes two groups of colliders pass through each other: at creation every collider
// of group A ignores every collider of group B (nothing happens when either group is
// empty). Removing the component makes the pairs collide again.
class IgnoreColliders : public engine::Component {
 public:
  void SetGroups(std::vector<engine::Ref<engine::Collider>> groupA, std::vector<engine::Ref<engine::Collider>> groupB) {
    _groupA = std::move(groupA);
    _groupB = std::move(groupB);
  }
  // Ignores (or, with false, restores) collisions between every A and every B.
  void SetIgnore(bool ignore);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::Collider>> _groupA;
  std::vector<engine::Ref<engine::Collider>> _groupB;
  bool _ignoring = false;
};
