#include "engine/platform/SdlRumbleHaptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlRumbleHapticsTest, WithoutAControllerPatternsAreDroppedQuietly) {
  // Test machines have no game controller attached.
  SdlRumbleHaptics rumble;
  EXPECT_FALSE(rumble.HasController());
  rumble.Play(HapticPreset::MediumImpact);
  rumble.PlayTransient(0.8f, 0.5f);
  EXPECT_FALSE(rumble.HasController());
}

}  // namespace
}  // namespace engine
