/*
 * Keeps a value inside a range and shows it by moving the anchors of a fill and a handle. Value
 * and range changes pass through Set, which cleans the value, refreshes the visuals and then
 * raises the event if the value changed. Pointer input becomes a fraction along the track and
 * takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float value) const {
  // The range may be given backwards, but std::clamp needs its bounds in order.
  const float lo = std::min(_minValue, _maxValue);
  const float hi = std::max(_minValue, _maxValue);
  value = std::clamp(value, lo, hi);
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float cleaned = Clean(value);
  const bool changed = cleaned != _value;
  _value = cleaned;
  // Runs even for an unchanged value, since a new range moves the fill all the same.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(_value);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
  _minValue = minValue;
  _maxValue = maxValue;
  // Cleans the value again: 8 becomes 5 when the range shrinks to 0..5, and listeners are told.
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  _wholeNumbers = wholeNumbers;
  Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
  if (_maxValue == _minValue) return 0.0f;
  // Works for a backwards range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(Math::Lerp(_minValue, _maxValue, normalized));
}

void Slider::UpdateVisuals() {
  // The fill and handle are only seen.
  if (!GetScene().IsDrawn()) return;
  const float t = GetNormalizedValue();
  const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    vec2 min(0.0f);
    vec2 max(1.0f);
    if (reversed) {
      // Grows from the far end: at 0.3 the fill spans 0.7..1.
      min[axis] = 1.0f - t;
    } else {
      max[axis] = t;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    vec2 min(0.0f);
    vec2 max(1.0f);
    // Equal anchors pin the handle to one point, so its size along the axis is its size delta
    // alone.
    min[axis] = max[axis] = reversed ? 1.0f - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetFromPointer(vec2 screenPosition) {
  // Along the fill's parent (the area the fill spans), else the slider itself.
  RectTransform* area = fillRect ? fillRect->GetParentRect() : nullptr;
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  const auto corners = area->GetScreenCorners();
  const bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  const vec2 start = corners[0];
  const vec2 end = horizontal ? corners[1] : corners[3];
  const vec2 along = end - start;
  const float lengthSquared = glm::dot(along, along);
  if (lengthSquared <= 0.0f) return;
  // Projects the pointer onto the track, so a turned slider works as well. On a track from x 100
  // to 300, a pointer at 150 gives 50 * 200 / 40000 = 0.25.
  float t = std::clamp(glm::dot(screenPosition - start, along) / lengthSquared, 0.0f, 1.0f);
  if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(vec2 screenPosition) {
  Selectable::OnPointerDown(screenPosition);
  if (CanReact()) SetFromPointer(screenPosition);
}

void Slider::OnDrag(vec2 screenPosition) {
  if (CanReact() && IsPressed()) SetFromPointer(screenPosition);
}

}  // namespace engine
