#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/input/AbstractInputController.h"

// Turns the camera-space positions of an input source into one-dimensional slide
// positions and re-raises the source's tap, move and release with them, one to one.
class SlideControl : public engine::Component {
 public:
  // Slide position at the press.
  engine::Event<float> MouseTapEvent;
  // Slide position every frame while held.
  engine::Event<float> MouseMoveEvent;
  // Slide position at the release.
  engine::Event<float> MouseReleaseEvent;

  // The source whose events are translated; set before the creation step.
  void SetInputController(engine::Ref<AbstractInputController> inputController) { _inputController = inputController; }
  // Factor from camera-space units to slide units.
  void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }
  // True: slide along the screen's horizontal axis (camera-space x); false: the vertical one (z).
  void SetIsHorizontalSlide(bool isHorizontalSlide) { _isHorizontalSlide = isHorizontalSlide; }

  // Slide position of the source's current pointer position.
  float GetCurrentSlidePosition() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  float ToSlidePosition(engine::vec3 position) const;
  void OnTap(engine::vec3 position) { MouseTapEvent.Raise(ToSlidePosition(position)); }
  void OnMove(engine::vec3 position) { MouseMoveEvent.Raise(ToSlidePosition(position)); }
  void OnRelease(engine::vec3 position) { MouseReleaseEvent.Raise(ToSlidePosition(position)); }

  engine::Ref<AbstractInputController> _inputController;
  float _sensitivity = 1.0f;
  bool _isHorizontalSlide = true;
  engine::SubscriptionId _tapId = 0;
  engine::SubscriptionId _moveId = 0;
  engine::SubscriptionId _releaseId = 0;
};
