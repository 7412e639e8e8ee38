#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scene with one canvas at a given screen size, helpers to place elements by
// anchors and to tap the primary pointer.
class UiTestScene {
 public:
  explicit UiTestScene(int width = 1080, int height = 1920) {
    scene.GetScreen() = {width, height};
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }

  // An object under `parent` (the canvas when nullptr) with a RectTransform.
  RectTransform& AddRect(const std::string& name, vec2 anchorMin, vec2 anchorMax, vec2 sizeDelta,
                         vec2 anchoredPosition = vec2(0.0f), SceneObject* parent = nullptr) {
    SceneObject& object = scene.CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  // A solid image filling a rectangle placed as AddRect does.
  Image& AddImage(const std::string& name, vec2 anchorMin, vec2 anchorMax, vec2 sizeDelta,
                  vec2 anchoredPosition = vec2(0.0f), SceneObject* parent = nullptr) {
    return AddRect(name, anchorMin, anchorMax, sizeDelta, anchoredPosition, parent)
        .GetSceneObject()
        .AddComponent<Image>();
  }

  void Frame() { scene.Step(1.0f / 60.0f); }
  // Pointer down in one frame, up in the next, at screen pixels.
  void Tap(vec2 down, vec2 up) {
    scene.GetInput().PushPointerDown(down);
    Frame();
    scene.GetInput().PushPointerUp(up);
    Frame();
  }
  void Tap(vec2 at) { Tap(at, at); }

  Scene scene;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine
