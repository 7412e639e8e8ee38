#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The first-place marker of one bar: exactly one of its two indicators is active.
class ProgressFirstPlaceChanger : public engine::Component {
 public:
  // The indicator shown while this bar leads and the one shown otherwise (set in the scene).
  void SetIndicators(engine::Ref<engine::SceneObject> firstPlaceIndicator,
                     engine::Ref<engine::SceneObject> otherPlaceIndicator) {
    _firstPlaceIndicator = firstPlaceIndicator;
    _otherPlaceIndicator = otherPlaceIndicator;
  }

  // Starts as not first.
  void Awake() override { SetFirstPlace(false); }
  void SetFirstPlace(bool isFirstPlace);
  // The first-place indicator is active.
  bool IsFirstPlace() const;

 private:
  engine::Ref<engine::SceneObject> _firstPlaceIndicator;
  engine::Ref<engine::SceneObject> _otherPlaceIndicator;
};
