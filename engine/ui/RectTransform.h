#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Layout of a UI element inside its parent's rectangle, in canvas units (pixels
// of the 1080 x 1920 reference screen; Canvas scales them to the real screen).
//
// Anchors are fractions 0..1 of the parent rectangle; the element's size is the
// anchors' span of the parent plus `sizeDelta`; `anchoredPosition` places the
// pivot (a fraction 0..1 of the element's own rectangle) relative to the anchor
// point (the anchors interpolated by the pivot). As in the common engines, the
// layout drives the scene object's Transform: its local position becomes the
// pivot relative to the parent's pivot, and the canvas root carries the screen
// offset and scale, so a UI object's world position is its pivot in screen
// pixels (bottom-left origin). Rotation and scale are the Transform's own (turn
// about z, scale x and y), applied about the pivot. Moving the Transform directly
// (a world-position tween, SetPosition) is taken over as the new anchored position.
// Shown and hidden through its scene object's activation.
class RectTransform : public Component {
 public:
  vec2 GetAnchorMin() const { return _anchorMin; }
  void SetAnchorMin(vec2 anchor);
  vec2 GetAnchorMax() const { return _anchorMax; }
  void SetAnchorMax(vec2 anchor);
  // Sets both anchors at once.
  void SetAnchors(vec2 min, vec2 max);
  vec2 GetPivot() const { return _pivot; }
  void SetPivot(vec2 pivot);
  // Pivot relative to the anchor point, canvas units.
  vec2 GetAnchoredPosition();
  void SetAnchoredPosition(vec2 position);
  // Size minus the anchors' span of the parent, canvas units.
  vec2 GetSizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(vec2 sizeDelta);

  // Turn about the screen normal, degrees counter-clockwise (the Transform's local z angle).
  float GetLocalRotation() const;
  void SetLocalRotation(float degrees);
  // The Transform's local scale.
  vec3 GetLocalScale() const;
  void SetLocalScale(vec3 scale);

  // The element's rectangle in its own units, relative to its pivot.
  Rect GetRect() const;
  vec2 GetSize() const { return GetRect().Size(); }
  // Size of the rectangle the anchors refer to (the parent's, or the canvas's for the root).
  vec2 GetParentSize() const;

  // The pivot on the screen, pixels from the bottom-left.
  vec2 GetScreenPosition();
  // Moves the element so its pivot lies on `screenPixels`.
  void SetScreenPosition(vec2 screenPixels);
  // The four corners on the screen in pixels: bottom-left, bottom-right, top-right,
  // top-left of the element (rotation and scale included).
  std::array<vec2, 4> GetScreenCorners();
  // Smallest screen rectangle holding the corners (the exact one when unrotated).
  Rect GetScreenRect();
  // True when the screen point lies on the (possibly turned) element, edges included.
  bool ContainsScreenPoint(vec2 screenPixels);

  // The nearest RectTransform above this one, or nullptr.
  RectTransform* GetParentRect() const;
  // The canvas this element belongs to (its root's), or nullptr.
  Canvas* GetCanvas() const;

  // Writes the layout into the Transform of this element and of its ancestors
  // (ancestors first), taking over direct Transform moves first.
  void UpdateLayout();
  // Writes the layout of this element's Transform only.
  void ApplyLayout();
  // Writes the layout of this element and every element below it.
  void ApplyLayoutRecursive();

 private:
  friend class Canvas;

  // Lays out the elements below `parent`, whose nearest element's rectangle is
  // `parentRect`: one pass down the tree, each rectangle computed once.
  static void LayoutChildren(Transform& parent, const Rect& parentRect);
  // Lays out this element and everything below it inside its parent's rectangle.
  void LayoutWithin(const Rect& parentRect);
  // The rectangle for a parent of size `parentSize`.
  Rect RectWithin(vec2 parentSize) const;
  vec2 AnchorReference() const;
  vec2 AnchorReferenceWithin(const Rect& parentRect) const;
  void AdoptTransformMove();
  void AdoptTransformMoveAt(vec2 anchorReference);
  void ApplyLayoutAt(vec2 anchorReference);

  vec2 _anchorMin{0.5f};
  vec2 _anchorMax{0.5f};
  vec2 _pivot{0.5f};
  vec2 _anchoredPosition{0.0f};
  vec2 _sizeDelta{100.0f};
  // The canvas root's rectangle is set by its Canvas, not by a parent.
  bool _drivenByCanvas = false;
  bool _hasWritten = false;
  vec3 _writtenLocalPosition{0.0f};
};

}  // namespace engine
