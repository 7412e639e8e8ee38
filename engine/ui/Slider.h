#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A bar showing a value between a minimum and a maximum as a fill rectangle: the
// fill's anchors span the filled fraction of its parent (left as they are in a scene
// that is not drawn). When interactable, a press or drag on it sets the value from
// the pointer's position along it.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Raised with the new value whenever it changes (not by SetValueWithoutNotify).
  Event<float> onValueChanged;
  // The fill rectangle (set in the scene; may be empty).
  Ref<RectTransform> fillRect;
  // An optional handle placed at the end of the fill.
  Ref<RectTransform> handleRect;

  float GetValue() const { return _value; }
  // Clamps to min..max (and rounds with whole numbers); notifies when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float GetMinValue() const { return _minValue; }
  float GetMaxValue() const { return _maxValue; }
  // Changes the range; the value is clamped into it (with notification).
  void SetRange(float minValue, float maxValue);
  bool GetWholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool wholeNumbers);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);
  // Value as a fraction 0..1 of the range.
  float GetNormalizedValue() const;
  void SetNormalizedValue(float normalized);

  // Puts the fill and handle where the value says.
  void UpdateVisuals();

  void Awake() override;
  void OnPointerDown(vec2 screenPosition) override;
  void OnDrag(vec2 screenPosition) override;

 private:
  void Set(float value, bool notify);
  float Clean(float value) const;
  void SetFromPointer(vec2 screenPosition);

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  float _value = 0.0f;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
};

}  // namespace engine
