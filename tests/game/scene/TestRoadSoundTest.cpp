/*
 * Drives the penguin down the test road and checks its sounds through the mixer's list of started
 * clips, the loop volumes and the peak of the output. SoundRoad builds and starts the scene, and
 * its RunUntil steps frames until a condition holds; Run and PeakOver are built on it. The tests
 * cover the order of the movement sounds, a crash, the sound switch across a restart, and sound
 * files that cannot be used.
 */
#include "game/scene/TestRoadScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/storage/Preferences.h"
#include "game/audio/PenguinSoundController.h"
#include "game/audio/SoundManager.h"
#include "support/TempDirectory.h"

namespace {

using State = Jumper::JumperState;

constexpr float kFrame = 1.0f / 60.0f;

// The test road with its sounds on the null output; the test holds the finger.
class SoundRoad {
 public:
  // The preferences, the sound list and the recording are set before Start, so that the start
  // already works with them and the clips it starts are recorded. An empty list path keeps the
  // default list. The single step at the end gives the tests a scene that has run one frame.
  explicit SoundRoad(const std::string& soundList = "", engine::Preferences* preferences = nullptr) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    // Only the path of the given object is used. The scene gets a Preferences of its own on that
    // file, so two roads share settings through the disk and not through memory.
    if (preferences) scene.SetPreferences(std::make_unique<engine::Preferences>(preferences->GetPath(), nullptr));
    built = TestRoadScene::Build(scene);
    if (!soundList.empty()) built.sound->SetSoundListPath(soundList);
    Mixer().SetRecordStarts(true);
    scene.Start();
    scene.Step(kFrame);
  }

  engine::AudioMixer& Mixer() { return scene.GetSystem<engine::AudioSystem>().GetMixer(); }
  // Takes the whole clip path with folder and extension, such as "sounds/hop.wav".
  int Started(const std::string& file) {
    const std::vector<std::string>& started = Mixer().StartedClips();
    return static_cast<int>(std::count(started.begin(), started.end(), file));
  }
  void Press() { scene.GetInput().PushPointerDown({0.5f * scene.GetScreen().width, 0.5f * scene.GetScreen().height}); }
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    // The count is cut to whole frames, and kFrame as a float is slightly above 1/60, so 0.5 s can
    // run 29 frames and not 30. The condition is tested after a step, so a state that already
    // holds still costs one frame.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      scene.Step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }
  // Loudest sample of the null output over the next `seconds`.
  int PeakOver(float seconds) {
    int peak = 0;
    // The condition is never true, so the full time runs and the peak is sampled after every
    // frame: peaks of 0, 120 and 80 give 120.
    RunUntil(
        [&] {
          peak = std::max(peak, scene.GetSystem<engine::AudioSystem>().LastPeak());
          return false;
        },
        seconds);
    return peak;
  }
  State JumperState() const { return built.penguin.jumper->State(); }
  // Asks for the state and the playing loop together, so a wait on it ends only when the sound has
  // caught up with the movement.
  bool Sliding() { return JumperState() == State::Sliding && Mixer().IsPlaying(built.penguinSound->SnowLoop()); }

  engine::Scene scene;
  TestRoadScene::Built built;
};

TEST(TestRoadSound, PushStepsThenOneHopThenTheSnowLoopThatTurnsIntoTheIceLoopOnIce) {
  SoundRoad road;
  road.Press();
  ASSERT_TRUE(road.RunUntil([&] { return road.JumperState() == State::Jump; }, 3.0f));
  EXPECT_GE(road.Started("sounds/push_step.wav"), 1);
  // The jump state is seen at the end of a frame; one more step lets the hop sound follow.
  road.scene.Step(kFrame);
  EXPECT_EQ(road.Started("sounds/hop.wav"), 1);
  ASSERT_TRUE(road.RunUntil([&] { return road.Sliding(); }, 3.0f));
  EXPECT_EQ(road.Started("sounds/land.wav"), 1);
  road.Run(0.5f);
  const PenguinSoundController& sound = *road.built.penguinSound;
  EXPECT_GT(sound.SnowLoopVolume(), 0.0f);
  EXPECT_EQ(sound.IceLoopVolume(), 0.0f);
  EXPECT_GT(road.PeakOver(0.1f), 0);

  road.built.penguin.onIceDetector->SetIsOnIce(true);
  road.scene.Step(kFrame);
  // One frame is enough for the whole change: the snow loop is at exactly 0, not fading.
  EXPECT_EQ(sound.SnowLoopVolume(), 0.0f);
  EXPECT_GT(sound.IceLoopVolume(), 0.0f);
  // The same two loops go on: the surface only moves their volumes.
  EXPECT_EQ(road.Started("sounds/slide_snow.wav"), 1);
  EXPECT_EQ(road.Started("sounds/slide_ice.wav"), 1);
  EXPECT_EQ(road.Started("sounds/hop.wav"), 1);
}

TEST(TestRoadSound, ACrashIntoSnowGroundPlaysTheCrashSoundOnce) {
  SoundRoad road;
  // A bank of deep snow across the road a little way down.
  const engine::SplineSample at = road.built.road->Evaluate(TestRoadScene::StartPercent + 0.04);
  engine::SceneObject& snow = road.scene.CreateObject("Snow Bank");
  snow.SetTag("SnowGround");
  snow.SetLayer(engine::Layers::SnowGround);
  snow.GetTransform().SetPosition(at.position + at.up * 1.5f);
  snow.GetTransform().SetRotation(engine::Math::LookRotation(at.forward, at.up));
  // The box is 3 high and its centre was raised by 1.5, so it stands on the road surface. It
  // reaches 2 units past either edge, which leaves no way around it.
  snow.AddComponent<engine::BoxCollider>().size = engine::vec3(TestRoadScene::RoadWidth + 4.0f, 3.0f, 1.0f);
  road.Press();
  ASSERT_TRUE(road.RunUntil([&] { return road.Started("sounds/crash_snow.wav") > 0; }, 8.0f));
  // The penguin stays at the bank with the finger held, so a repeated crash sound would show up in
  // the count.
  road.Run(2.0f);
  EXPECT_EQ(road.Started("sounds/crash_snow.wav"), 1);
}

TEST(TestRoadSound, TheSoundSwitchSilencesEverythingAndIsRestoredAtTheNextStart) {
  TempDirectory folder;
  engine::Preferences stored(folder / "preferences.json", nullptr);
  {
    // The block destroys the first road before the file is read again, so the checks below see
    // only what reached the disk.
    SoundRoad road("", &stored);
    EXPECT_GT(road.PeakOver(0.5f), 0) << "the music plays";
    road.built.sound->OnSoundStateChanged(false);
    road.scene.Step(kFrame);
    road.Press();
    EXPECT_EQ(road.PeakOver(2.0f), 0);
    EXPECT_GT(road.Mixer().PlayingCount(), 1) << "music and slide go on, silently";
  }
  // The fallback 1 stands for sound on, so a missing key would fail here.
  EXPECT_EQ(engine::Preferences(folder / "preferences.json", nullptr).GetInt(SoundManager::IsSoundOnKey, 1), 0);
  SoundRoad restarted("", &stored);
  EXPECT_FALSE(restarted.built.sound->IsSoundOn());
  EXPECT_EQ(restarted.PeakOver(1.0f), 0);
  restarted.built.sound->OnSoundStateChanged(true);
  EXPECT_GT(restarted.PeakOver(0.5f), 0);
}

TEST(TestRoadSound, MissingAndBrokenSoundFilesAreNamedOnceAndTheRaceGoesOnWithoutThem) {
  TempDirectory folder;
  const std::string list = (folder / "sounds.json").string();
  // Hop points to a file that does not exist and SlideSnow to one that is not a sound.
  std::ofstream(list) << R"({"Hop": {"file": "sounds/missing.wav"}, "SlideSnow": {"file": "sounds/README.md"}})";
  SoundRoad road(list);
  const std::vector<std::string> errors = road.scene.GetLog().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("missing.wav"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("README.md"), std::string::npos) << errors[1];
  const engine::vec3 start = road.built.penguin.root->GetTransform().GetPosition();
  road.Press();
  ASSERT_TRUE(road.RunUntil([&] { return road.JumperState() == State::Sliding; }, 5.0f));
  road.Run(1.0f);
  EXPECT_GT(glm::length(road.built.penguin.root->GetTransform().GetPosition() - start), 5.0f);
  EXPECT_EQ(road.Started("sounds/missing.wav"), 0);
  EXPECT_EQ(road.Started("sounds/README.md"), 0);
  // Neither this cue nor the ice loop is in the list above, yet both play: an entry left out keeps
  // its usual sound.
  EXPECT_GE(road.Started("sounds/push_step.wav"), 1);
  EXPECT_EQ(road.Started("sounds/slide_ice.wav"), 1);
  // Still two after a hop and a slide, so trying to play the unusable sounds logs nothing more.
  EXPECT_EQ(road.scene.GetLog().Messages(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
