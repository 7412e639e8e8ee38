/*
 * Runs the audio system inside a started scene, with its log captured so that tests can count and
 * search messages. Without a device, each scene step mixes its own stretch of sound into a buffer
 * the tests read through LastMixed and LastPeak. A successful OpenDevice hands the mixing to the
 * device's thread, and a failed one leaves it with the scene. The SDL driver is picked through an
 * environment variable set just before opening.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using engine::AudioSystem;

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    scene.GetLog().SetEcho(false);
    // Capture is on before Start, so messages from starting up are kept too and would upset the
    // exact counts in the tests.
    scene.GetLog().SetCapture(true);
    scene.Start();
  }

  engine::Scene scene;
  // Must stay declared after the scene: members are initialized in declaration order, and this one
  // asks the scene for its system.
  AudioSystem& audio = scene.GetSystem<AudioSystem>();
};

TEST_F(AudioSystemTest, WithoutADeviceEachFrameMixesItsRealTimeOfSound) {
  EXPECT_FALSE(audio.HasDevice());
  engine::AudioMixer& mixer = audio.GetMixer();
  engine::VoiceSettings loop;
  loop.loop = true;
  const engine::VoiceId voice = mixer.Play(
      mixer.AddClip(std::make_shared<engine::AudioClip>("hum", 1, 48000, std::vector<std::int16_t>(480, 6000))), loop);
  scene.Step(1.0f / 60.0f);
  // 48000 / 60 = 800 frames, with two samples each. The 480-frame clip loops within the step.
  EXPECT_EQ(audio.LastMixed().size(), 2u * 800u);
  EXPECT_EQ(audio.LastPeak(), 6000);
  // Frames of 1/50 s: 960 frames each.
  scene.Step(0.02f);
  EXPECT_EQ(audio.LastMixed().size(), 2u * 960u);
  mixer.Stop(voice);
  // The first step carries the fade-out; the peak read next belongs to the second, which must be
  // silent.
  scene.StepFrames(2);
  EXPECT_EQ(audio.LastPeak(), 0);
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(AudioSystemTest, AMissingFileIsNamedOnceAndPlaysNothing) {
  const engine::AudioClipId id = audio.LoadClip("sounds/does-not-exist.wav");
  EXPECT_FALSE(id);
  // The second attempt fails again but adds no message, so the count below stays at one.
  EXPECT_FALSE(audio.LoadClip("sounds/does-not-exist.wav"));
  const std::vector<std::string> errors = scene.GetLog().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("does-not-exist.wav"), std::string::npos) << errors[0];
  // The empty id of a failed load can be handed to Play, which refuses it, so callers need no
  // check of their own.
  EXPECT_FALSE(audio.GetMixer().Play(id));
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(audio.LastPeak(), 0);
}

TEST_F(AudioSystemTest, APathLeavingTheContentFolderIsRefusedUnread) {
  EXPECT_FALSE(audio.LoadClip("../../etc/passwd"));
  const std::vector<std::string> errors = scene.GetLog().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("../../etc/passwd"), std::string::npos) << errors[0];
}

TEST_F(AudioSystemTest, SdlsDummyDriverPlaysThroughTheDeviceThread) {
  // SDL's dummy driver pulls buffers on its own thread at the real rate, as a sound card would.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.OpenDevice()) << (scene.GetLog().Captured().empty() ? "" : scene.GetLog().Captured()[0].message);
  engine::AudioMixer& mixer = audio.GetMixer();
  const engine::VoiceId voice = mixer.Play(
      mixer.AddClip(std::make_shared<engine::AudioClip>("blip", 1, 48000, std::vector<std::int16_t>(480, 1000))));
  // Sound runs in real time here, so the test has to wait. The clip lasts 480 / 48000 s = 10 ms;
  // five seconds only bound the wait if the device never pulls a buffer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    scene.Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(mixer.IsPlaying(voice)) << "the device thread mixed the clip to its end";
  EXPECT_TRUE(audio.LastMixed().empty()) << "the scene no longer mixes by itself";
  audio.CloseDevice();
  EXPECT_FALSE(audio.HasDevice());
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioSystemTest, WithoutAUsableDeviceOneWarningAndTheNullOutputGoesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio.OpenDevice());
  // The variable belongs to the whole process, so it is removed before the assertion below can
  // leave the test early.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(scene.GetLog().Messages(engine::LogLevel::Warning).size(), 1u);
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(audio.LastMixed().size(), 2u * 800u);
}

}  // namespace
