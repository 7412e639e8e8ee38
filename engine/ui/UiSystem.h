#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class Selectable;
class UiRenderer;

// The scene's UI: keeps the canvases, lays them out for the current screen,
// hit-tests the primary pointer against the widgets right after input is read
// (frame loop step 2) and draws the overlay after the 3D scene (step 10) through
// the scene's OverlayRenderer, when there is one. Without a renderer nothing is
// drawn and everything else works. Reach it with scene.GetSystem<UiSystem>();
// canvases register themselves.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Enabled canvases in draw order (sorting order, then registration order).
  const std::vector<Canvas*>& GetCanvases() const { return _canvases; }

  // Lays out every canvas for the current screen size.
  void LayoutAll();
  // Every shown graphic (enabled, active, on an enabled canvas) back to front.
  void CollectGraphics(std::vector<Graphic*>& out) const;
  // The topmost shown raycast-target graphic containing the screen point, or nullptr.
  Graphic* Raycast(vec2 screenPixels);
  // The pointer was over a raycast-target graphic at the last hit test (every frame
  // in a drawn scene; only at presses and releases in one that is not drawn).
  bool IsPointerOverUi() const { return _pointerOverUi; }
  // The widget under the pointer, and the one being pressed (empty when none).
  Selectable* GetHovered() const { return _hovered.Get(); }
  Selectable* GetPressed() const { return _pressed.Get(); }

  // The UI font of a style, loaded on first use (nullptr when it cannot be loaded).
  std::shared_ptr<const Font> GetFont(FontStyle style);

  void AfterInput() override;
  void RenderOverlay() override;

 private:
  void HandlePointer();
  void Press(vec2 position);
  void Release(vec2 position);
  void SetHovered(Selectable* selectable);
  Selectable* HandlerAt(vec2 position);

  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _scratch;
  Ref<Selectable> _hovered;
  Ref<Selectable> _pressed;
  bool _pointerOverUi = false;
  std::shared_ptr<const Font> _fonts[2];
  bool _fontFailed[2] = {false, false};
  std::unique_ptr<UiRenderer> _renderer;
};

}  // namespace engine
