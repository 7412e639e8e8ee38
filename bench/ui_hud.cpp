// Cost of the UI per frame for a race-sized HUD (progress bars, labels, popups,
// buttons, a radial fill): layout, pointer hit testing and building the overlay's
// triangles, and the heap allocations of one frame once warmed up.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/OverlayRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

RectTransform& AddRect(Scene& scene, SceneObject& parent, vec2 anchorMin, vec2 anchorMax, vec2 size, vec2 position) {
  SceneObject& object = scene.CreateObject("Element", &parent.GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// Four progress bars with markers, a level label, a place text, two popups with a
// button and a label each, a toggle-sized button and a radial indicator.
void BuildHud(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  scene.Start();
  for (int i = 0; i < 4; ++i) {
    RectTransform& bar = AddRect(scene, canvas, {0, 1}, {1, 1}, {-120, 40}, {0, -200.0f - 60.0f * i});
    bar.GetSceneObject().AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
    RectTransform& fill = AddRect(scene, bar.GetSceneObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.GetSceneObject().AddComponent<Image>().SetColor({1, 0.8f, 0.1f, 1});
    RectTransform& marker = AddRect(scene, bar.GetSceneObject(), {1, 0.5f}, {1, 0.5f}, {60, 60}, {0, 0});
    marker.GetSceneObject().AddComponent<Image>();
    auto& slider = bar.GetSceneObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    slider.SetValue(0.2f * (i + 1));
  }
  auto& level =
      AddRect(scene, canvas, {0.5f, 1}, {0.5f, 1}, {600, 120}, {0, -80}).GetSceneObject().AddComponent<TextLabel>();
  level.SetText("Lv. 12");
  level.SetFontStyle(FontStyle::Bold);
  auto& place = AddRect(scene, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 150}, {0, 300})
                    .GetSceneObject()
                    .AddComponent<TextLabel>();
  place.SetText("1st Place");
  for (const char* caption : {"Next Level", "Replay"}) {
    RectTransform& popup = AddRect(scene, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    popup.GetSceneObject().AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
    RectTransform& button = AddRect(scene, popup.GetSceneObject(), {0.5f, 0.3f}, {0.5f, 0.3f}, {500, 160}, {0, 0});
    auto& image = button.GetSceneObject().AddComponent<Image>();
    button.GetSceneObject().AddComponent<Button>().targetGraphic = &image;
    auto& label = AddRect(scene, button.GetSceneObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0})
                      .GetSceneObject()
                      .AddComponent<TextLabel>();
    label.SetText(caption);
    label.SetRaycastTarget(false);
  }
  auto& radial = AddRect(scene, canvas, {0, 0}, {0, 0}, {120, 120}, {200, 300}).GetSceneObject().AddComponent<Image>();
  radial.SetFillMethod(ImageFillMethod::Radial360);
  radial.SetFillAmount(0.4f);
}

// One frame's UI work: layout and hit test (AfterInput), then the overlay queue.
void BM_UiHudFrame(benchmark::State& state) {
  Scene scene;
  scene.GetLog().SetEcho(false);
  BuildHud(scene);
  auto& overlay = scene.GetSystem<OverlayRenderer>();
  UiSystem& ui = scene.GetSystem<UiSystem>();
  float x = 0.0f;
  auto frame = [&] {
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    scene.GetInput().PushPointerMove({x, 600.0f});
    scene.GetInput().BeginFrame();
    ui.AfterInput();
    ui.RenderOverlay();
    benchmark::DoNotOptimize(overlay.GetQueuedTriangleCount());
    overlay.Flush();
  };
  for (int i = 0; i < 10; ++i) frame();  // font atlases and buffers warmed up

  AllocationCounter::Scope allocations;
  for (auto _ : state) frame();
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiHudFrame);

}  // namespace

BENCHMARK_MAIN();
