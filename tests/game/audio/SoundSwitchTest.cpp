/*
 * Runs the sound setting through a small scene and checks that the stored preference, the toggle,
 * the two looks and the mixer's mute agree. SwitchScene builds and wires the objects, starts the
 * scene and steps it one frame, so a test begins with the setting already applied. The tests then
 * flip the toggle or press the button and read the results back.
 */
#include "game/audio/SoundSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/ButtonClickSounds.h"
#include "game/audio/SoundManager.h"

namespace {

// A sound manager, a sound switch with its two looks, a button and the click sounds.
class SwitchScene {
 public:
  // A value of 0 or more is stored before the SoundManager is created, so it is in place when the
  // scene starts. The default -1 stores nothing and leaves the key absent.
  explicit SwitchScene(int stored = -1) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    if (stored >= 0) scene.GetPreferences().SetInt(SoundManager::IsSoundOnKey, stored);
    sound = scene.CreateObject("Sound").AddComponent<SoundManager>();
    engine::SceneObject& switchObject = scene.CreateObject("Sound Switch");
    toggle = switchObject.AddComponent<engine::Toggle>();
    onLook = scene.CreateObject("On", &switchObject.GetTransform());
    offLook = scene.CreateObject("Off", &switchObject.GetTransform());
    auto& soundSwitch = switchObject.AddComponent<SoundSwitch>();
    soundSwitch.SetToggle(toggle);
    soundSwitch.SetLooks(onLook, offLook);
    button = scene.CreateObject("Replay").AddComponent<engine::Button>();
    scene.CreateObject("Clicks").AddComponent<ButtonClickSounds>();
    // Turned on before Start so that the record covers the first frame too.
    Mixer().SetRecordStarts(true);
    scene.Start();
    scene.Step(1.0f / 60.0f);
  }

  engine::AudioMixer& Mixer() { return scene.GetSystem<engine::AudioSystem>().GetMixer(); }
  // Counts over the whole record and doesn't clear it, so the numbers add up in the course of a
  // test.
  int Clicks() {
    const auto& started = Mixer().StartedClips();
    return static_cast<int>(std::count(started.begin(), started.end(), std::string("sounds/click.wav")));
  }
  // The fallback -1 tells a key that was never written from a stored 0.
  int Stored() { return scene.GetPreferences().GetInt(SoundManager::IsSoundOnKey, -1); }

  engine::Scene scene;
  engine::Ref<SoundManager> sound;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::SceneObject> onLook;
  engine::Ref<engine::SceneObject> offLook;
  engine::Ref<engine::Button> button;
};

TEST(SoundSwitchTest, WithNothingStoredSoundStartsOnAndNothingIsWritten) {
  SwitchScene s;
  EXPECT_TRUE(s.toggle->IsOn());
  EXPECT_TRUE(s.onLook->IsActiveSelf());
  EXPECT_FALSE(s.offLook->IsActiveSelf());
  EXPECT_FALSE(s.Mixer().IsMuted());
  EXPECT_EQ(s.Stored(), -1);
}

TEST(SoundSwitchTest, AStoredOffStartsMutedAndAnyValueButOneCountsAsOff) {
  // The 2 is there to catch a check for non-zero, which would take it as on.
  for (int stored : {0, 2}) {
    SwitchScene s(stored);
    EXPECT_FALSE(s.toggle->IsOn()) << stored;
    EXPECT_TRUE(s.offLook->IsActiveSelf()) << stored;
    EXPECT_TRUE(s.Mixer().IsMuted()) << stored;
  }
}

TEST(SoundSwitchTest, FlippingTheSwitchStoresItAndMutesOrUnmutes) {
  SwitchScene s;
  s.toggle->SetIsOn(false);
  EXPECT_EQ(s.Stored(), 0);
  EXPECT_TRUE(s.Mixer().IsMuted());
  EXPECT_FALSE(s.onLook->IsActiveSelf());
  EXPECT_TRUE(s.offLook->IsActiveSelf());
  s.toggle->SetIsOn(true);
  EXPECT_EQ(s.Stored(), 1);
  EXPECT_FALSE(s.Mixer().IsMuted());
  EXPECT_TRUE(s.onLook->IsActiveSelf());
}

TEST(SoundSwitchTest, ButtonsAndSwitchesClick) {
  SwitchScene s;
  s.button->Press();
  EXPECT_EQ(s.Clicks(), 1);
  s.toggle->SetIsOn(false);
  s.toggle->SetIsOn(true);
  // One press and two flips make 1 + 2 = 3, so the flip that mutes the mixer is recorded as a
  // click as well.
  EXPECT_EQ(s.Clicks(), 3);
}

}  // namespace
