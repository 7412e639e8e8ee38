/*
 * Draws the race HUD over the test road, puts a sound toggle beside the haptics toggle, and checks
 * its place, its look and its effect. SetUp builds the scene step by step, since the toggle needs
 * the finished HUD, and starts it last. The test compares screen rectangles, measures how white
 * the toggle is drawn, switches it off and measures again, reading the mixer's mute flag and the
 * stored preference in between.
 */
#include "game/scene/RaceSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"
#include "game/hud/RaceHud.h"
#include "game/scene/TestRoadScene.h"
#include "support/HeadlessGl.h"

namespace {

// The HUD over the test road with the sound switch beside the haptics switch, drawn
// headless. With PENGUIN_HUD_SHOTS set to a folder the frames are written there too.
class RaceSoundSwitchTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return 540; }
  int ScreenHeight() const override { return 960; }

  void SetUp() override {
    HeadlessGlTest::SetUp();
    scene.GetLog().SetEcho(false);
    // Set before the HUD is built and equal to the GL target's size, because WhiteShareOf uses
    // screen rectangles as pixel coordinates.
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    scene.GetSystem<engine::ForwardRenderer>();
    TestRoadScene::Build(scene);
    hud = RaceHud::Build(scene);
    soundToggle = RaceSounds::AddSoundSwitch(scene, *hud.hapticToggle);
    scene.Start();
  }

  // Share of near-white pixels inside `object`'s screen rectangle, after a frame.
  float WhiteShareOf(engine::SceneObject& object, const std::string& shot) {
    // The frames run before the read, so a state set just before the call is what the pixels show.
    scene.StepFrames(2);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(engine::Screenshot::Read(pixels, width, height));
    if (const char* folder = std::getenv("PENGUIN_HUD_SHOTS"))
      engine::Screenshot::SavePng(std::string(folder) + "/" + shot + ".png", scene.GetLog());
    const engine::Rect rect = object.GetComponent<engine::RectTransform>()->GetScreenRect();
    int white = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
        // Pixels outside the frame are left out of both counts, which also keeps the index below
        // inside the buffer.
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        // Four bytes per pixel, row after row: at width 540, pixel (10, 2) starts at byte (2 * 540
        // + 10) * 4 = 4360.
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        white += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
        ++all;
      }
    // A rectangle that is empty or wholly off screen gives 0 and no division by zero.
    return all ? static_cast<float>(white) / static_cast<float>(all) : 0.0f;
  }

  engine::Scene scene;
  RaceHud::Built hud;
  engine::Ref<engine::Toggle> soundToggle;
};

TEST_F(RaceSoundSwitchTest, SitsLeftOfTheHapticsSwitchAndShowsItsState) {
  engine::SceneObject& sound = soundToggle->GetSceneObject();
  const engine::Rect soundRect = sound.GetComponent<engine::RectTransform>()->GetScreenRect();
  const engine::Rect hapticRect =
      hud.hapticToggle->GetSceneObject().GetComponent<engine::RectTransform>()->GetScreenRect();
  EXPECT_LT(soundRect.max.x, hapticRect.min.x);
  EXPECT_NEAR(soundRect.min.y, hapticRect.min.y, 1.0f);
  EXPECT_NEAR(soundRect.max.x - soundRect.min.x, hapticRect.max.x - hapticRect.min.x, 1.0f);
  const float on = WhiteShareOf(sound, "sound_switch_on");
  EXPECT_GT(on, 0.05f);
  soundToggle->SetIsOn(false);
  EXPECT_TRUE(scene.GetSystem<engine::AudioSystem>().GetMixer().IsMuted());
  // The fallback -1 is neither stored state, so a 0 shows that the key was really written.
  EXPECT_EQ(scene.GetPreferences().GetInt(SoundManager::IsSoundOnKey, -1), 0);
  // The crossed-out speaker is drawn dimmer.
  EXPECT_LT(WhiteShareOf(sound, "sound_switch_off"), on);
}

}  // namespace
