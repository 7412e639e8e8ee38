#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Root of a screen-space overlay drawn over the 3D scene. Its children are laid
// out in canvas units of `referenceResolution` (portrait 1080 x 1920) and scaled
// to the real screen the way the common engines' "scale with screen size" mode
// does: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight).
// The default 0 matches the width: on a taller phone every element keeps its
// size relative to the screen width and the canvas grows taller, so full-width
// bars stay full width. Put the canvas on a root scene object; widgets go below it.
class Canvas : public Component {
 public:
  // The screen the layout is authored for, pixels.
  vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 = scale with the screen width, 1 = with the height, in between blended logarithmically.
  float matchWidthOrHeight = 0.0f;
  // Canvases with a higher order are drawn later (on top) and hit first.
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float GetScaleFactor() const;
  // The whole screen in canvas units.
  vec2 GetCanvasSize() const;
  RectTransform& GetRectTransform();

  // Fits the canvas root to the current screen (its Transform carries the
  // screen centre and the scale factor).
  void FitToScreen();
  // FitToScreen, then lays out every element below the canvas.
  void ApplyLayout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace engine
