/*
 * Finds or adds the object's RectTransform on first use and caches it; Awake makes sure it exists
 * early.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() {
  if (!_rect) {
    _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = &GetSceneObject().AddComponent<RectTransform>();
  }
  return *_rect;
}

void Graphic::Awake() {
  GetRectTransform();
}

}  // namespace engine
