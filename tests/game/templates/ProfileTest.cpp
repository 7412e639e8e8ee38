/*
 * Checks a profiler that sums the time between start and end calls per tag and prints a report
 * with the total runtime. The fixture replaces the clock with a counter that only Advance moves,
 * so spans and report text can be compared exactly. The last test uses the real clock instead and
 * therefore checks only bounds and counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/templates/Profile.h"

using namespace std::chrono_literals;

namespace {

// Compared character for character with the report, so the tabs and line breaks matter.
const char* const kHeader = "============================\n\t\t\t\tProfile results:\n============================\n";

// Takes the runtime as text because the report rounds it to three decimals, while the lines per
// tag have nine.
std::string Footer(const char* seconds) {
  return std::string("\n\n============================\n\t\tTotal runtime: ") + seconds +
         " seconds\n============================";
}

// A scene whose profiler reads a clock the test moves by hand.
class ProfileTest : public testing::Test {
 protected:
  ProfileTest() : profile(scene.GetSystem<Profile>()) {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    // Both readings derive from the same counter, so they cannot drift apart. The lambdas read
    // members declared after the profiler, which is fine because those are initialised before the
    // constructor body runs.
    profile.SetClock([this] { return base + now; }, [this] { return now; });
  }

  void Advance(Profile::Duration d) { now += d; }

  engine::Scene scene;
  Profile& profile;
  Profile::TimePoint base = Profile::TimePoint(std::chrono::hours(24 * 365 * 50));
  Profile::Duration now{0};
};

}  // namespace

// Two spans of 0.25 s add up to 0.5 s and average 0.25 s; with the 0.125 s of the other tag the
// runtime is 0.625 s. One call also selects the singular "iteration". The whole report arrives as
// a single log message.
TEST_F(ProfileTest, ReportsTotalsAndAveragesPerTag) {
  for (int i = 0; i < 2; ++i) {
    profile.StartProfile("Load");
    Advance(250ms);
    profile.EndProfile("Load");
  }
  profile.StartProfile("Save");
  Advance(125ms);
  profile.EndProfile("Save");
  profile.PrintResults();

  const std::string expected = std::string(kHeader) +
                               "\nProfile Load took 0.500000000 seconds to complete over 2 iterations, averaging "
                               "0.250000000 seconds per call" +
                               "\nProfile Save took 0.125000000 seconds to complete over 1 iteration, averaging "
                               "0.125000000 seconds per call" +
                               Footer("0.625");
  ASSERT_EQ(scene.GetLog().Messages(engine::LogLevel::Info).size(), 1u);
  EXPECT_EQ(scene.GetLog().Messages(engine::LogLevel::Info)[0], expected);
}

TEST_F(ProfileTest, TagNeverEndedIsLeftOut) {
  profile.StartProfile("Open");
  Advance(1500ms);
  // The open tag gets no line, but the time that passed still counts towards the runtime.
  EXPECT_EQ(profile.BuildResults(), kHeader + Footer("1.500"));
}

TEST_F(ProfileTest, EndingAnUnknownTagLogsAnErrorAndChangesNothing) {
  profile.EndProfile("Ghost");
  const auto errors = scene.GetLog().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Can only end profiling for a tag which has already been started (tag was Ghost)");
  // The failed call must not leave an empty entry behind.
  EXPECT_EQ(profile.Find("Ghost"), nullptr);
}

TEST_F(ProfileTest, RestartingATagRestartsItsSpanAndEndingTwiceCountsFromTheSameStart) {
  profile.StartProfile("Step");
  Advance(1s);
  profile.StartProfile("Step");
  Advance(100ms);
  profile.EndProfile("Step");
  Advance(100ms);
  profile.EndProfile("Step");
  ASSERT_NE(profile.Find("Step"), nullptr);
  EXPECT_EQ(profile.Find("Step")->totalCalls, 2);
  EXPECT_EQ(profile.Find("Step")->totalTime, 300ms);
}

TEST_F(ProfileTest, ResetEmptiesTheReportAndRestartsTheRuntime) {
  profile.StartProfile("Load");
  Advance(2s);
  profile.EndProfile("Load");
  profile.Reset();
  Advance(250ms);
  // Runtime counts from the reset, so the 2 s before it are gone along with the tag.
  EXPECT_EQ(profile.BuildResults(), kHeader + Footer("0.250"));
}

TEST_F(ProfileTest, SpansStayExactAcrossTheClockRebase) {
  // Past 10 s of measurement every reading takes a new base; spans still add up.
  Advance(30s);
  profile.StartProfile("Late");
  Advance(750ms);
  profile.EndProfile("Late");
  EXPECT_EQ(profile.Find("Late")->totalTime, 750ms);
}

TEST(Profile, RealClockMeasuresNonNegativeSpans) {
  engine::Scene scene;
  Profile& profile = scene.GetSystem<Profile>();
  profile.StartProfile("Real");
  profile.EndProfile("Real");
  ASSERT_NE(profile.Find("Real"), nullptr);
  // Zero is allowed, since a coarse clock may give the same reading twice.
  EXPECT_GE(profile.Find("Real")->totalTime.count(), 0);
  EXPECT_EQ(profile.Find("Real")->totalCalls, 1);
}
