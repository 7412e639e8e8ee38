/*
 * Checks how curves are evaluated and how they are read from JSON. Curves built in code cover
 * clamping, interpolation, sorting and duplicate times, with the values in a parameterised table.
 * The loader tests share a fixture whose log captures messages, so a good text is expected to
 * leave the log empty and a bad one to leave exactly one error. The last test runs the loader over
 * the curve files in the content folder.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/anim/AnimationCurveLoader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndOneKeyCurvesAreConstant) {
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  // A keyframe lists time, value, in tangent and out tangent. The steep slopes of 10 and -10 must
  // have no effect, as there is no second key to form a segment with.
  const AnimationCurve one({Keyframe{2.0f, 5.0f, 10.0f, -10.0f}});
  EXPECT_EQ(one.Evaluate(-100.0f), 5.0f);
  EXPECT_EQ(one.Evaluate(2.0f), 5.0f);
  EXPECT_EQ(one.Evaluate(100.0f), 5.0f);
}

TEST(AnimationCurveTest, ClampsToTheEndKeysOutsideThem) {
  // The line runs from value 2 at time 1 to value 6 at time 3, so times before 1 give 2 and times
  // after 3 give 6.
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(-1e9f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.5f), 6.0f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 6.0f);
  // NaN compares false with everything, so an ordinary range check would let it through to the
  // interpolation. The curve must give the first key's value instead.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits, without spaces.
struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

class AnimationCurveValueTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveValueTest, Evaluates) {
  // For SecondSegment, time 2 is halfway from key (1, 1) to key (3, -1), so s = 0.5. The values
  // give 0.5 - 0.5 and the tangents -0.25 + 0.25, which makes 0. A lookup that stayed in the first
  // segment would miss this.
  EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

// Hermite with flat tangents at s = 0.25: 3s^2 - 2s^3 = 0.15625.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AnimationCurveValueTest,
    ::testing::Values(
        CurveCase{"LinearMidpoint", AnimationCurve::Linear(1, 2, 3, 6), 2.0f, 4.0f},
        CurveCase{"LinearQuarter", AnimationCurve::Linear(0, 0, 4, 8), 1.0f, 2.0f},
        CurveCase{"EaseInOutQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"EaseInOutIsSymmetric", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.75f, 0.84375f},
        CurveCase{"OnAKey", AnimationCurve({{0, 0, 0, 0}, {1, 5, 0, 0}, {2, 1, 0, 0}}), 1.0f, 5.0f},
        // Steep tangents overshoot between keys of equal value: at s = 0.5,
        // h10 * out + h11 * in = 0.125 * 4 - 0.125 * -4 = 1.
        CurveCase{"TangentsBulge", AnimationCurve({{0, 0, 0, 4}, {1, 0, -4, 0}}), 0.5f, 1.0f},
        // Tangents are slopes per unit time: a 2 s segment doubles their weight.
        CurveCase{"TangentsScaleWithSegmentLength", AnimationCurve({{0, 0, 0, 4}, {2, 0, -4, 0}}), 1.0f, 2.0f},
        CurveCase{"StepHoldsFirstValue",
                  AnimationCurve({{0, 3, 0, std::numeric_limits<float>::infinity()}, {1, 7, 0, 0}}), 0.99f, 3.0f},
        CurveCase{"SecondSegment", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, -1}, {3, -1, -1, 0}}), 2.0f, 0.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(AnimationCurveTest, KeysAreSortedAndTimesUnique) {
  // The keys come unsorted and time 2 appears twice. The first of the pair stays, so the value is
  // 20 and the 99 is dropped.
  AnimationCurve curve({Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{2, 99, 0, 0}});
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.GetKeys()[1].value, 20.0f);
  // AddKey returns the index of the new key: time 1 falls between 0 and 2, so 1.
  EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
  // A time that is already taken gives -1 and changes nothing; the value at time 1 is still 10
  // below.
  EXPECT_EQ(curve.AddKey(1.0f, 11.0f), -1);
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

class AnimationCurveLoaderTest : public ::testing::Test {
 protected:
  AnimationCurveLoaderTest() {
    log.SetCapture(true);
    log.SetEcho(false);
  }
  std::optional<AnimationCurve> Parse(const std::string& text) {
    // "c.json" is just the name to put in messages. The text comes from the argument and no such
    // file is opened.
    return AnimationCurveLoader::Parse(text, "c.json", log);
  }
  Log log;
};

TEST_F(AnimationCurveLoaderTest, ReadsKeysWithOptionalTangents) {
  const auto curve = Parse(R"({"comment": "x", "keys": [
      {"time": 0, "value": 1, "outTangent": 2},
      {"time": 1, "value": 3, "inTangent": "step"}]})");
  ASSERT_TRUE(curve);
  ASSERT_EQ(curve->Length(), 2);
  // The first key has no inTangent in the text, so it gets the default of 0.
  EXPECT_EQ(curve->GetKeys()[0].inTangent, 0.0f);
  EXPECT_EQ(curve->GetKeys()[0].outTangent, 2.0f);
  EXPECT_TRUE(std::isinf(curve->GetKeys()[1].inTangent));
  // "step" is stored as an infinite tangent, and one at either end makes the whole segment hold
  // its first value. The result is therefore 1, despite the first key's out tangent of 2.
  EXPECT_EQ(curve->Evaluate(0.5f), 1.0f);
  EXPECT_TRUE(log.Captured().empty());
}

struct BadCurve {
  const char* text;
  // The part of the message after the file name, beginning with the path of the wrong field.
  const char* message;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AnimationCurveLoaderErrorTest : public AnimationCurveLoaderTest,
                                      public ::testing::WithParamInterface<BadCurve> {};

TEST_P(AnimationCurveLoaderErrorTest, NamesTheFileAndField) {
  EXPECT_FALSE(Parse(GetParam().text));
  ASSERT_EQ(log.Captured().size(), 1u);
  // The whole message is compared, so a change of wording in the loader has to be repeated in the
  // table.
  EXPECT_EQ(log.Captured()[0].message, std::string("Curve 'c.json': ") + GetParam().message);
}

// The last case has two faults, an empty array and an unknown key, and expects the unknown key:
// names are checked before contents. 1e40 is a valid double but too large for a float, hence the
// message about a finite number.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, AnimationCurveLoaderErrorTest,
    ::testing::Values(
        BadCurve{R"({})", "keys: missing"}, BadCurve{R"({"keys": []})", "keys: must hold at least one key"},
        BadCurve{R"({"keys": {}})", "keys: must be an array"}, BadCurve{R"([1])", "(top level): must be an object"},
        BadCurve{R"({"keys": [{"time": 0}]})", "keys[0].value: missing"},
        BadCurve{R"({"keys": [{"time": 0, "value": "1"}]})", "keys[0].value: must be a number"},
        BadCurve{R"({"keys": [{"time": 0, "value": 1, "inTangnet": 1}]})", "keys[0].inTangnet: unknown key"},
        BadCurve{R"({"keys": [{"time": 0, "value": 1, "outTangent": "flat"}]})",
                 "keys[0].outTangent: must be a number or \"step\""},
        BadCurve{R"({"keys": [{"time": 1, "value": 1}, {"time": 1, "value": 2}]})",
                 "keys[1].time: must be greater than the previous key's time"},
        BadCurve{R"({"keys": [{"time": 1e40, "value": 1}]})", "keys[0].time: must be a finite number"},
        BadCurve{R"({"keys": [], "wrap": 1})", "wrap: unknown key"}));

TEST_F(AnimationCurveLoaderTest, BrokenJsonAndMissingFilesAreOneError) {
  // A number too large for a double is a library error of its own kind (issue 14).
  for (const char* text : {"{\"keys\": [", "1e400", R"({"keys": [{"time": 0, "value": 1e999}]})"}) {
    // Cleared for each text, so the count of one below belongs to that text alone.
    log.ClearCaptured();
    EXPECT_FALSE(Parse(text));
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].message.find("Curve 'c.json': not valid JSON"), std::string::npos);
  }
  log.ClearCaptured();
  EXPECT_FALSE(AnimationCurveLoader::Load(engine::ContentRoot(), "/nonexistent/curve.json", log));
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].message, "Curve '/nonexistent/curve.json': cannot open the file");
}

TEST_F(AnimationCurveLoaderTest, ShippedCurvesLoad) {
  // A missing folder makes the iterator throw, which fails the test too.
  for (const auto& entry : std::filesystem::directory_iterator(engine::ContentRoot().Resolve("curves")))
    if (entry.path().extension() == ".json") {
      EXPECT_TRUE(AnimationCurveLoader::Load(engine::ContentRoot(), entry.path(), log)) << entry.path();
    }
  EXPECT_TRUE(log.Captured().empty());
}

}  // namespace
}  // namespace engine
