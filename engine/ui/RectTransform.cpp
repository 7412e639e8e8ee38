/*
 * Computes each element's rectangle from its parent's and writes the resulting pivot position into
 * its Transform. The last written position is remembered, so a Transform found elsewhere was moved
 * directly and that move becomes the new anchored position. Changes to anchors, pivot or size lay
 * out the whole subtree, since children depend on the rectangle; a change of position writes only
 * this element. Screen queries first bring the chain of ancestors up to date, because they read
 * world positions. Elements driven by a Canvas skip the position steps.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

float Cross(vec2 a, vec2 b) {
  return a.x * b.y - a.y * b.x;
}

vec2 Lerp(vec2 a, vec2 b, vec2 t) {
  return a + (b - a) * t;
}

}  // namespace

void RectTransform::SetAnchorMin(vec2 anchor) {
  SetAnchors(anchor, _anchorMax);
}
void RectTransform::SetAnchorMax(vec2 anchor) {
  SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(vec2 min, vec2 max) {
  // Must come before the anchors change: a pending direct move has to be measured from the old
  // anchor point.
  AdoptTransformMove();
  _anchorMin = min;
  _anchorMax = max;
  ApplyLayoutRecursive();
}

void RectTransform::SetPivot(vec2 pivot) {
  AdoptTransformMove();
  _pivot = pivot;
  ApplyLayoutRecursive();
}

vec2 RectTransform::GetAnchoredPosition() {
  AdoptTransformMove();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(vec2 position) {
  _anchoredPosition = position;
  _hasWritten = false;  // the Transform is about to follow; nothing to take over
  ApplyLayout();
}

void RectTransform::SetSizeDelta(vec2 sizeDelta) {
  AdoptTransformMove();
  _sizeDelta = sizeDelta;
  ApplyLayoutRecursive();
}

float RectTransform::GetLocalRotation() const {
  const float z = GetTransform().GetLocalEulerAngles().z;
  // Brings the angle into a signed range, so 350 reads as -10.
  return z > 180.0f ? z - 360.0f : z;
}

void RectTransform::SetLocalRotation(float degrees) {
  GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}
vec3 RectTransform::GetLocalScale() const {
  return GetTransform().GetLocalScale();
}
void RectTransform::SetLocalScale(vec3 scale) {
  GetTransform().SetLocalScale(scale);
}

RectTransform* RectTransform::GetParentRect() const {
  // Plain objects between elements are passed over.
  for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
    if (auto* rect = t->GetSceneObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  const RectTransform* top = this;
  while (RectTransform* parent = top->GetParentRect()) top = parent;
  return top->GetSceneObject().GetComponent<Canvas>();
}

vec2 RectTransform::GetParentSize() const {
  if (_drivenByCanvas) return vec2(0.0f);
  const RectTransform* parent = GetParentRect();
  return parent ? parent->GetSize() : vec2(0.0f);
}

Rect RectTransform::GetRect() const {
  return RectWithin(GetParentSize());
}

Rect RectTransform::RectWithin(vec2 parentSize) const {
  // A parent 1000 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 520; with equal
  // anchors the delta alone is the size.
  vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
  if (_drivenByCanvas)
    if (const Canvas* canvas = GetSceneObject().GetComponent<Canvas>()) size = canvas->GetCanvasSize();
  Rect rect;
  // Puts the pivot at the origin: a width of 520 with pivot 0.5 spans -260..260.
  rect.min = -_pivot * size;
  rect.max = rect.min + size;
  return rect;
}

vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = GetParentRect();
  if (!parent) return vec2(0.0f);
  return AnchorReferenceWithin(parent->GetRect());
}

vec2 RectTransform::AnchorReferenceWithin(const Rect& parentRect) const {
  // For a parent spanning -500..500 and anchors 0.25 and 0.75, pivot 0 refers to -250 and pivot
  // 0.5 to 0.
  return parentRect.min + parentRect.Size() * Lerp(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::AdoptTransformMove() {
  if (_drivenByCanvas || !_hasWritten) return;
  // Checked here before AnchorReference, which has to walk up the parents.
  if (GetTransform().GetLocalPosition() == _writtenLocalPosition) return;
  AdoptTransformMoveAt(AnchorReference());
}

void RectTransform::AdoptTransformMoveAt(vec2 anchorReference) {
  if (_drivenByCanvas || !_hasWritten) return;
  const vec3 local = GetTransform().GetLocalPosition();
  if (local == _writtenLocalPosition) return;
  _anchoredPosition = vec2(local) - anchorReference;
  _writtenLocalPosition = local;
}

void RectTransform::ApplyLayout() {
  if (_drivenByCanvas) return;
  ApplyLayoutAt(AnchorReference());
}

void RectTransform::ApplyLayoutAt(vec2 anchorReference) {
  AdoptTransformMoveAt(anchorReference);
  Transform& transform = GetTransform();
  const vec2 position = anchorReference + _anchoredPosition;
  // Layout owns x and y only; the Transform keeps its z.
  const vec3 local{position.x, position.y, transform.GetLocalPosition().z};
  if (local != transform.GetLocalPosition()) transform.SetLocalPosition(local);
  // Recorded even when nothing was written; otherwise the next pass would take the layout's own
  // position for a direct move.
  _writtenLocalPosition = local;
  _hasWritten = true;
}

void RectTransform::ApplyLayoutRecursive() {
  ApplyLayout();
  LayoutChildren(GetTransform(), GetRect());
}

void RectTransform::LayoutWithin(const Rect& parentRect) {
  if (!_drivenByCanvas) ApplyLayoutAt(AnchorReferenceWithin(parentRect));
  LayoutChildren(GetTransform(), RectWithin(parentRect.Size()));
}

void RectTransform::LayoutChildren(Transform& parent, const Rect& parentRect) {
  for (Transform* child : parent.GetChildren()) {
    if (auto* rect = child->GetSceneObject().GetComponent<RectTransform>()) {
      rect->LayoutWithin(parentRect);
    } else {
      // A plain object between elements: the elements below it still follow.
      LayoutChildren(*child, parentRect);
    }
  }
}

void RectTransform::UpdateLayout() {
  // Ancestors first: each one's Transform must be current for the world chain.
  if (RectTransform* parent = GetParentRect()) parent->UpdateLayout();
  if (_drivenByCanvas) {
    if (Canvas* canvas = GetSceneObject().GetComponent<Canvas>()) canvas->FitToScreen();
  } else {
    ApplyLayout();
  }
}

vec2 RectTransform::GetScreenPosition() {
  UpdateLayout();
  return vec2(GetTransform().GetPosition());
}

void RectTransform::SetScreenPosition(vec2 screenPixels) {
  // The ancestors must be current before a world position is turned into a local one.
  UpdateLayout();
  Transform& transform = GetTransform();
  const vec3 world = transform.GetPosition();
  transform.SetPosition({screenPixels.x, screenPixels.y, world.z});
  // Finds the Transform away from its recorded position and so stores the move as the anchored
  // position.
  ApplyLayout();
}

std::array<vec2, 4> RectTransform::GetScreenCorners() {
  UpdateLayout();
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  return {vec2(t.TransformPoint({r.min.x, r.min.y, 0.0f})), vec2(t.TransformPoint({r.max.x, r.min.y, 0.0f})),
          vec2(t.TransformPoint({r.max.x, r.max.y, 0.0f})), vec2(t.TransformPoint({r.min.x, r.max.y, 0.0f}))};
}

Rect RectTransform::GetScreenRect() {
  const auto corners = GetScreenCorners();
  // Starts from a real corner, not from zero, which would stretch the result to the screen's
  // origin.
  Rect out{corners[0], corners[0]};
  for (const vec2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

bool RectTransform::ContainsScreenPoint(vec2 p) {
  const auto c = GetScreenCorners();
  // Inside a convex quad: on the same side of all four edges (either winding,
  // since a negative scale mirrors it).
  bool anyPositive = false;
  bool anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
    anyPositive = anyPositive || side > 0.0f;
    anyNegative = anyNegative || side < 0.0f;
  }
  // In a collapsed quad the edge tests can all be zero and would pass as inside, so it is refused
  // outright.
  const bool degenerate = Cross(c[1] - c[0], c[3] - c[0]) == 0.0f;
  return !degenerate && !(anyPositive && anyNegative);
}

}  // namespace engine
