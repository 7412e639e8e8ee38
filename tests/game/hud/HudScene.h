#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/LogHaptics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/RaceHud.h"

// The race HUD in a scene of its own at 1080 x 1920, without a renderer, with
// helpers to run frames, tap the screen and read the haptics played.
class HudScene {
 public:
  explicit HudScene(std::unique_ptr<engine::Preferences> preferences = nullptr) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    if (preferences) scene.SetPreferences(std::move(preferences));
    hud = RaceHud::Build(scene);
    scene.Start();
  }

  void Frames(int count) { scene.StepFrames(count); }
  // Pointer down in one frame and up in the next, at a screen point (pixels).
  void Tap(engine::vec2 at) {
    scene.GetInput().PushPointerDown(at);
    Frames(1);
    scene.GetInput().PushPointerUp(at);
    Frames(1);
  }
  // The screen centre of a widget.
  static engine::vec2 CentreOf(engine::Component& widget) {
    return widget.GetSceneObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  }
  const std::vector<std::string>& Haptics() {
    return dynamic_cast<engine::LogHaptics&>(scene.GetSystem<engine::Haptics>().GetBackend()).GetPlayed();
  }

  engine::Scene scene;
  RaceHud::Built hud;
};
