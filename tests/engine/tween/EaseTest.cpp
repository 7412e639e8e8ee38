/*
 * Checks the easing functions against fixed numbers. A table pairs eases with their expected
 * output at t = 0.5, and two parameterized tests run over it: one evaluates the curve at 0, 0.5
 * and 1, the other sends the ease's name through the lookup and back. Plain tests cover what the
 * table leaves out, which is refused names and the elastic curves that overshoot.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float middle;  // value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, Ease_HitsZeroAndOneAtItsEndsAndItsKnownMiddle) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.middle, 1e-5f);
}

TEST_P(EaseTest, Ease_NameReadsBackToTheSameEase) {
  const EaseCase c = GetParam();
  // Linear is only a placeholder: a lookup that reports success without writing would leave it
  // here and fail in every row but Linear's own.
  Ease read = Ease::Linear;
  ASSERT_TRUE(Easing::FromName(Easing::Name(c.ease), read)) << Easing::Name(c.ease);
  EXPECT_EQ(read, c.ease);
}

INSTANTIATE_TEST_SUITE_P(Standard, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                                           EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InQuint, 0.03125f},
                                           EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InSine, 0.29289322f},
                                           EaseCase{Ease::OutSine, 0.70710677f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.13397460f},
                                           EaseCase{Ease::OutCirc, 0.86602540f}, EaseCase{Ease::InOutCirc, 0.5f},
                                           // Back overshoots by the standard 1.70158.
                                           EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                                           EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f},
                                           EaseCase{Ease::InOutElastic, 0.5f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                           // The ease's name becomes part of the test's name, so names must be
                           // unique and hold only letters, digits and underscores, or gtest
                           // rejects the suite.
                           return std::string(Easing::Name(info.param.ease));
                         });

TEST(EaseNames, Ease_UnknownNameIsRefusedAndLeavesTheEaseAlone) {
  Ease ease = Ease::InCubic;
  EXPECT_FALSE(Easing::FromName("outquad", ease));
  EXPECT_FALSE(Easing::FromName("", ease));
  // InCubic differs from Linear, so a failed lookup that fell back to Linear would be noticed.
  EXPECT_EQ(ease, Ease::InCubic);
}

TEST(EaseShapes, Ease_ElasticEndsSettleOnTheirTargets) {
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(Ease::InElastic, 1.0f), 1.0f, 1e-6f);
  // It rings past the target on the way.
  float highest = 0.0f;
  // Samples 101 points, both ends included. The curve ends at 1, so a maximum above 1 has to come
  // from a swing before the end.
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(highest, 1.0f);
}

}  // namespace
}  // namespace engine
