#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Base of every UI element that is drawn (Image, TextLabel): a colour and whether
// the pointer can hit it. Shown while the component is enabled and its object is
// active. Adds a RectTransform to its object when there is none.
class Graphic : public Component {
 public:
  // Colour, r, g, b, a in 0..1 (multiplies the sprite or glyphs).
  vec4 GetColor() const { return _color; }
  void SetColor(vec4 color) { _color = color; }
  // Alpha of the colour, 0..1.
  float GetAlpha() const { return _color.w; }
  void SetAlpha(float alpha) { _color.w = alpha; }
  // Hit by the pointer (and so blocking what lies under it).
  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

  RectTransform& GetRectTransform();

  void Awake() override;

 private:
  vec4 _color{1.0f};
  bool _raycastTarget = true;
  RectTransform* _rect = nullptr;
};

}  // namespace engine
