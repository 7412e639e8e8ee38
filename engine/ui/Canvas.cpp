/*
 * Fits a root rectangle to the screen and lays out the elements below it in canvas units. The
 * scale factor sets both the canvas size and the Transform's scale, so the two cancel out to the
 * real screen size. Enabling and disabling the component registers it with the scene's UiSystem
 * and removes it again.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::GetScaleFactor() const {
  const Screen& screen = GetScene().GetScreen();
  // Guards the divisions and logarithms below against zero or negative sizes.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 || screen.height <= 0)
    return 1.0f;
  const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  // On a 1080 x 2400 screen with the default reference, a match of 0 gives 1, 1 gives 1.25 and 0.5
  // gives about 1.118.
  return std::exp2(Math::Lerp(logWidth, logHeight, Math::Clamp01(matchWidthOrHeight)));
}

vec2 Canvas::GetCanvasSize() const {
  const Screen& screen = GetScene().GetScreen();
  return vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / GetScaleFactor();
}

// Finds or adds the rectangle on first use, caches it and marks it as driven by the canvas.
RectTransform& Canvas::GetRectTransform() {
  if (!_rect) {
    _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = &GetSceneObject().AddComponent<RectTransform>();
    _rect->_drivenByCanvas = true;
  }
  return *_rect;
}

void Canvas::FitToScreen() {
  RectTransform& rect = GetRectTransform();
  const Screen& screen = GetScene().GetScreen();
  const float scale = GetScaleFactor();
  rect._anchorMin = vec2(0.0f);
  rect._anchorMax = vec2(0.0f);
  rect._pivot = vec2(0.5f);
  rect._sizeDelta = GetCanvasSize();
  Transform& transform = GetTransform();
  const vec3 position{screen.width * 0.5f, screen.height * 0.5f, 0.0f};
  const vec3 scaleVector{scale, scale, 1.0f};
  // Each part is compared first, so an unchanged screen causes no Transform writes.
  if (transform.GetLocalPosition() != position) transform.SetLocalPosition(position);
  if (transform.GetLocalScale() != scaleVector) transform.SetLocalScale(scaleVector);
  if (transform.GetLocalRotation() != Math::Identity) transform.SetLocalRotation(Math::Identity);
}

void Canvas::ApplyLayout() {
  FitToScreen();
  RectTransform::LayoutChildren(GetTransform(), GetRectTransform().GetRect());
}

void Canvas::Awake() {
  GetRectTransform();
}

void Canvas::OnEnable() {
  GetScene().GetSystem<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* system = GetScene().FindSystem<UiSystem>()) system->Unregister(*this);
}

}  // namespace engine
