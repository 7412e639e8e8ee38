/*
 * Drives a scene's haptics system and compares the text that its back ends leave behind. A call
 * passes the on/off switch and the clamping first, so the recording back end shows what a device
 * would get. The log back end serves until another is set, and again once a null one is set.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/LogHaptics.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Records what reaches the device.
class RecordingBackend : public HapticsBackend {
 public:
  // Keeps only a reference, so a test can still read the list after the system has taken ownership
  // of the back end.
  explicit RecordingBackend(std::vector<std::string>& played) : _played(played) {}
  void Play(HapticPreset preset) override { _played.emplace_back(HapticPresetName(preset)); }
  void PlayTransient(float intensity, float sharpness) override {
    // std::to_string prints six decimals, so 1 is recorded as "1.000000", where the log back end
    // writes two.
    _played.push_back("transient " + std::to_string(intensity) + " " + std::to_string(sharpness));
  }

 private:
  std::vector<std::string>& _played;
};

TEST(HapticsTest, TheLogBackEndWritesEveryPatternToTheLog) {
  Scene scene;
  scene.GetLog().SetCapture(true);
  scene.GetLog().SetEcho(false);
  Haptics& haptics = scene.GetSystem<Haptics>();
  haptics.Play(HapticPreset::MediumImpact);
  haptics.PlayTransient(0.5f, 0.25f);
  auto& backend = dynamic_cast<LogHaptics&>(haptics.GetBackend());
  EXPECT_EQ(backend.GetPlayed(), (std::vector<std::string>{"medium impact", "transient 0.50 0.25"}));
  EXPECT_EQ(scene.GetLog().Messages(LogLevel::Info),
            (std::vector<std::string>{"Haptic: medium impact", "Haptic: transient 0.50 0.25"}));
}

TEST(HapticsTest, SwitchedOffNothingReachesTheDevice) {
  Scene scene;
  std::vector<std::string> played;
  Haptics& haptics = scene.GetSystem<Haptics>();
  haptics.SetBackend(std::make_unique<RecordingBackend>(played));
  haptics.SetEnabled(false);
  haptics.Play(HapticPreset::RigidImpact);
  haptics.PlayTransient(1.0f, 1.0f);
  EXPECT_TRUE(played.empty());
  haptics.SetEnabled(true);
  haptics.Play(HapticPreset::SoftImpact);
  EXPECT_EQ(played, (std::vector<std::string>{"soft impact"}));
}

TEST(HapticsTest, PulsesAreClampedAndAMissingBackEndFallsBackToTheLog) {
  Scene scene;
  scene.GetLog().SetEcho(false);
  std::vector<std::string> played;
  Haptics& haptics = scene.GetSystem<Haptics>();
  haptics.SetBackend(std::make_unique<RecordingBackend>(played));
  // Both arguments lie outside 0 to 1: 3 is cut to 1 and -1 is raised to 0.
  haptics.PlayTransient(3.0f, -1.0f);
  EXPECT_EQ(played, (std::vector<std::string>{"transient 1.000000 0.000000"}));
  haptics.SetBackend(nullptr);
  EXPECT_NE(dynamic_cast<LogHaptics*>(&haptics.GetBackend()), nullptr);
}

}  // namespace
}  // namespace engine
