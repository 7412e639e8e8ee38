#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

// Graphics of `object`'s subtree in draw order: an object before its children,
// children in sibling order; inactive objects and disabled graphics skipped.
void Collect(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.IsActiveInHierarchy()) return;
  for (const auto& component : object.GetComponentList())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
      if (graphic->IsEnabled() && !graphic->IsDestroyRequested()) out.push_back(graphic);
  for (const Transform* child : object.GetTransform().GetChildren()) Collect(child->GetSceneObject(), out);
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene), _renderer(std::make_unique<UiRenderer>()) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) != _canvases.end()) return;
  _canvases.push_back(&canvas);
  std::stable_sort(_canvases.begin(), _canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(_canvases, &canvas);
}

void UiSystem::LayoutAll() {
  for (Canvas* canvas : _canvases) canvas->ApplyLayout();
}

void UiSystem::CollectGraphics(std::vector<Graphic*>& out) const {
  out.clear();
  for (const Canvas* canvas : _canvases)
    if (canvas->IsActiveAndEnabled()) Collect(canvas->GetSceneObject(), out);
}

Graphic* UiSystem::Raycast(vec2 screenPixels) {
  CollectGraphics(_scratch);
  for (auto it = _scratch.rbegin(); it != _scratch.rend(); ++it) {
    Graphic* graphic = *it;
    if (graphic->IsRaycastTarget() && graphic->GetRectTransform().ContainsScreenPoint(screenPixels)) return graphic;
  }
  return nullptr;
}

Selectable* UiSystem::HandlerAt(vec2 position) {
  Graphic* hit = Raycast(position);
  _pointerOverUi = hit != nullptr;
  if (!hit) return nullptr;
  // The first widget at or above the graphic takes the pointer, as a button takes
  // the clicks on its own label.
  for (const Transform* t = &hit->GetTransform(); t; t = t->GetParent())
    if (auto* selectable = t->GetSceneObject().GetComponent<Selectable>())
      return selectable->IsActiveAndEnabled() ? selectable : nullptr;
  return nullptr;
}

void UiSystem::SetHovered(Selectable* selectable) {
  Selectable* previous = _hovered.Get();
  if (previous == selectable) return;
  if (previous) previous->OnPointerExit();
  _hovered = selectable;
  if (selectable) selectable->OnPointerEnter();
}

void UiSystem::Press(vec2 position) {
  Selectable* target = HandlerAt(position);
  SetHovered(target);
  _pressed = target;
  if (target && target->CanReact()) target->OnPointerDown(position);
}

void UiSystem::Release(vec2 position) {
  Selectable* pressed = _pressed.Get();
  _pressed = nullptr;
  Selectable* under = HandlerAt(position);
  if (pressed && pressed->IsActiveAndEnabled()) {
    pressed->OnPointerUp(position);
    // A click needs the release over the widget it went down on, which must
    // still be shown and interactable (a popup hidden meanwhile gets no click).
    if (under == pressed && pressed->CanReact()) pressed->OnPointerClick(position);
  }
  SetHovered(under);
}

void UiSystem::HandlePointer() {
  const Input& input = GetScene().GetInput();
  const vec2 position = input.GetPointerPosition();
  const bool down = input.GetPointerDown();
  const bool up = input.GetPointerUp();
  if (down && up) {
    // Both in one frame: held at the end means it was a release, then a new press.
    if (input.GetPointer()) {
      Release(position);
      Press(position);
    } else {
      Press(position);
      Release(position);
    }
    return;
  }
  if (down) return Press(position);
  if (up) return Release(position);
  // Hovering only tints widgets: a scene that is not drawn skips the hit test.
  if (GetScene().IsDrawn()) SetHovered(HandlerAt(position));
  Selectable* pressed = _pressed.Get();
  if (pressed && input.GetPointer()) {
    if (pressed->CanReact()) {
      pressed->OnDrag(position);
    } else {
      // Hidden or switched off mid-press: the press is over, without a click.
      if (pressed->IsActiveAndEnabled()) pressed->OnPointerUp(position);
      _pressed = nullptr;
    }
  }
}

void UiSystem::AfterInput() {
  // Hit tests lay out the elements they look at (and those elements' ancestors)
  // themselves; the whole layout is only needed for drawing, so a scene that is not
  // drawn skips it.
  if (GetScene().IsDrawn()) LayoutAll();
  HandlePointer();
}

void UiSystem::RenderOverlay() {
  OverlayRenderer* overlay = GetScene().FindSystem<OverlayRenderer>();
  if (!overlay) return;
  LayoutAll();
  CollectGraphics(_scratch);
  _renderer->Draw(*overlay, _scratch);
}

std::shared_ptr<const Font> UiSystem::GetFont(FontStyle style) {
  const int index = style == FontStyle::Bold ? 1 : 0;
  if (!_fonts[index] && !_fontFailed[index]) {
    _fonts[index] = Font::Load(Font::DefaultPath(style == FontStyle::Bold), GetScene().GetLog());
    _fontFailed[index] = _fonts[index] == nullptr;
  }
  return _fonts[index];
}

}  // namespace engine
