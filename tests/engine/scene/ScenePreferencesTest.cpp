#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "support/TempDirectory.h"

namespace {

// Runs the given actions in its creation step, before-first-frame step and per-frame step.
class Setter : public engine::Component {
 public:
  void Awake() override {
    if (onAwake) onAwake();
  }
  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
  std::function<void()> onAwake, onStart, onUpdate;
};

// The settings several components save in one frame reach the file in one write, at
// the frame's end (the creation steps at the start count with the first frame); the
// next frame's saves are written again.
TEST(ScenePreferences, SavesOfOneFrameMakeOneWriteAtItsEnd) {
  TempDirectory folder;
  const auto path = folder / "preferences.json";
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  scene.SetPreferences(std::make_unique<engine::Preferences>(path, &scene.GetLog()));
  int writes = 0;
  scene.GetPreferences().SetBeforeReplaceHook([&] { ++writes; });
  auto read = [&](const char* key) { return engine::Preferences(path, nullptr).GetInt(key, -1); };

  Setter& setter = scene.CreateObject("O").AddComponent<Setter>();
  int frame = 0;
  setter.onAwake = [&] { scene.GetPreferences().SetInt("IsVibrationOn", 1); };
  setter.onStart = [&] { scene.GetPreferences().SetString("FirstRunDate", "2024-05-01 10:00:00"); };
  setter.onUpdate = [&] {
    scene.GetPreferences().SetInt("CurrentLevel", ++frame);
    scene.GetPreferences().Save();
    // Not yet on disk inside the frame.
    EXPECT_EQ(read("CurrentLevel"), frame - 1 == 0 ? -1 : frame - 1);
  };
  scene.Start();
  EXPECT_EQ(writes, 0);
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(read("IsVibrationOn"), 1);
  EXPECT_EQ(engine::Preferences(path, nullptr).GetString("FirstRunDate"), "2024-05-01 10:00:00");
  EXPECT_EQ(read("CurrentLevel"), 1);
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(read("CurrentLevel"), 2);

  // A store set during a frame takes over its hold; the old one writes what it held.
  setter.onUpdate = [&] {
    scene.GetPreferences().SetInt("CurrentLevel", 3);
    scene.SetPreferences(std::make_unique<engine::Preferences>(path, &scene.GetLog()));
    EXPECT_EQ(read("CurrentLevel"), 3);
    scene.GetPreferences().SetInt("CurrentLevel", 4);
    EXPECT_EQ(read("CurrentLevel"), 3);
  };
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(read("CurrentLevel"), 4);
}

}  // namespace
