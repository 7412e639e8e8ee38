/*
 * Checks that vibration requests are limited to one per frame and that the on/off switch is
 * applied and stored. Requests go through static methods that take the scene, and the log backend
 * records the name of each pattern played. Stepping the scene one frame makes the next request
 * possible again.
 */
#include "game/services/VibrationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/LogHaptics.h"
#include "engine/scene/Scene.h"

namespace {

// A scene with the VibrationManager that clears the once-per-frame limit.
class VibrationScene {
 public:
  VibrationScene() {
    scene.GetLog().SetEcho(false);
    scene.CreateObject("Vibration").AddComponent<VibrationManager>();
    scene.Start();
  }
  // Returns all patterns played since the scene was built, not just those of the last frame. The
  // cast throws if the backend is of another type.
  const std::vector<std::string>& Played() {
    return dynamic_cast<engine::LogHaptics&>(scene.GetSystem<engine::Haptics>().GetBackend()).GetPlayed();
  }
  engine::Scene scene;
};

TEST(VibrationManagerTest, TwoRequestsInOneFramePlayOnePatternAndTheNextFramePlaysAgain) {
  VibrationScene s;
  VibrationManager::Haptic(s.scene, HapticTypes::LightImpact);
  VibrationManager::Haptic(s.scene, HapticTypes::RigidImpact);
  EXPECT_EQ(s.Played(), (std::vector<std::string>{"light impact"}));
  s.scene.StepFrames(1);
  VibrationManager::OnHitMultiplier(s.scene);
  EXPECT_EQ(s.Played(), (std::vector<std::string>{"light impact", "medium impact"}));
}

TEST(VibrationManagerTest, ARequestWhileSwitchedOffUsesUpTheFrameAndPlaysNothing) {
  VibrationScene s;
  VibrationManager::Init(s.scene, false);
  VibrationManager::OnStep(s.scene);
  VibrationManager::Init(s.scene, true);
  // Vibration is on again here, but the request made while it was off has already used this frame.
  VibrationManager::OnHitTree(s.scene);
  EXPECT_TRUE(s.Played().empty());
  s.scene.StepFrames(1);
  VibrationManager::OnConsumeAxe(s.scene);
  EXPECT_EQ(s.Played(), (std::vector<std::string>{"soft impact"}));
}

TEST(VibrationManagerTest, TheSwitchIsStoredAsOneOrZeroAndInitStoresNothing) {
  VibrationScene s;
  engine::Preferences& preferences = s.scene.GetPreferences();
  VibrationManager::OnHapticStateChanged(s.scene, false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(preferences.GetInt(VibrationManager::IsVibrationOn, -1), 0);
  EXPECT_FALSE(s.scene.GetSystem<engine::Haptics>().IsEnabled());
  VibrationManager::OnHapticStateChanged(s.scene, true);
  EXPECT_EQ(preferences.GetInt(VibrationManager::IsVibrationOn, -1), 1);
  VibrationManager::Init(s.scene, false);
  // The stored 1 survives although Init has just switched the haptics off.
  EXPECT_EQ(preferences.GetInt(VibrationManager::IsVibrationOn, -1), 1);
  EXPECT_FALSE(s.scene.GetSystem<engine::Haptics>().IsEnabled());
}

}  // namespace
