// Every level the game ships (content/levels/levels.json): it reads cleanly, its
// masks fit its segments, its obstacles and banks leave a way through, and the
// competent scripted player finishes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/spline/SplineCurve.h"
#include "game/flow/LevelDefinition.h"
#include "game/flow/LevelFileParser.h"
#include "game/flow/LevelLibrary.h"
#include "game/scene/BalanceRun.h"

namespace {

const std::filesystem::path kContent = PENGUIN_CONTENT_DIR;

std::vector<std::string> ShippedLevels() {
  std::ifstream in(kContent / LevelLibrary::ListFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  engine::Log log;
  log.SetEcho(false);
  std::vector<std::string> files;
  LevelLibrary::ParseList(text.str(), LevelLibrary::ListFile, files, log);
  return files;
}

// Half the width a penguin needs to pass: its collider's radius and a little room.
constexpr float kPenguinHalfWidth = 1.0f;

struct Gap {
  double at = 0.0;
  float widest = 0.0f;
};

// The narrowest cross-section of the race's road (spline 0.1 to 0.9): at each step
// along it, the widest free stretch across the road that obstacles and snow banks
// (each widened by a penguin's half width) leave.
Gap NarrowestPassage(const LevelDefinition& level) {
  engine::SplineCurve curve;
  curve.Build(level.points);
  const double length = curve.Length();
  std::vector<LevelBox> boxes = level.obstacles;
  boxes.insert(boxes.end(), level.snowGround.begin(), level.snowGround.end());
  Gap narrowest{0.0, 1e9f};
  const double step = 0.25 / length;
  for (double at = 0.1; at <= 0.9; at += step) {
    std::vector<std::pair<float, float>> blocked;
    for (const LevelBox& box : boxes) {
      const double along = (0.5 * box.size.z + kPenguinHalfWidth) / length;
      if (std::abs(at - box.place.at) > along) continue;
      const float half = 0.5f * box.size.x + kPenguinHalfWidth;
      blocked.emplace_back(box.place.offset - half, box.place.offset + half);
    }
    std::sort(blocked.begin(), blocked.end());
    float edge = -0.5f * level.roadWidth + kPenguinHalfWidth;
    const float end = 0.5f * level.roadWidth - kPenguinHalfWidth;
    float widest = 0.0f;
    for (const auto& [from, to] : blocked) {
      widest = std::max(widest, std::min(from, end) - edge);
      edge = std::max(edge, to);
    }
    widest = std::max(widest, end - edge);
    if (widest < narrowest.widest) narrowest = {at, widest};
  }
  return narrowest;
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {
 protected:
  LevelDefinition Load() {
    LevelDefinition level;
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    EXPECT_TRUE(LevelFileParser::Load(GetParam(), kContent, level, log));
    for (const auto& line : log.Captured()) ADD_FAILURE() << line.message;
    return level;
  }
};

// The passage check itself: two rocks that leave less than a penguin between them
// block the road; moved apart they leave a way through.
TEST(ShippedLevels, PassageCheckSeesRocksThatCloseTheRoad) {
  LevelDefinition level;
  level.roadWidth = 12.0f;
  for (int i = 0; i <= 4; ++i) level.points.push_back({engine::vec3(0.0f, 0.0f, 40.0f * i), engine::vec3(0, 1, 0)});
  LevelBox left;
  left.place = {0.5, -3.5f, 0.0f};
  left.size = engine::vec3(5.0f, 2.0f, 2.0f);
  LevelBox right = left;
  right.place.offset = 2.5f;
  level.obstacles = {left, right};
  EXPECT_LT(NarrowestPassage(level).widest, 0.5f);
  level.obstacles[1].place.offset = 5.0f;
  level.obstacles[1].place.at = 0.52;
  EXPECT_GE(NarrowestPassage(level).widest, 1.5f);
}

TEST(ShippedLevels, EightOrMoreLevelsAllReadable) {
  engine::Log log;
  log.SetEcho(false);
  const LevelLibrary::Result result = LevelLibrary::Load(kContent, log);
  EXPECT_GE(result.readable, 8);
  EXPECT_EQ(result.refused, 0);
}

TEST_P(ShippedLevelTest, LoadsWithoutMessages) {
  const LevelDefinition level = Load();
  EXPECT_GE(level.points.size(), 2u);
  EXPECT_GE(level.starts.size(), 4u);
  EXPECT_FALSE(level.name.empty());
}

TEST_P(ShippedLevelTest, HasOneFullSizeMaskPerSegment) {
  const LevelDefinition level = Load();
  ASSERT_EQ(level.maskFiles.size(), static_cast<std::size_t>(level.segments));
  ASSERT_EQ(level.masks.size(), static_cast<std::size_t>(level.segments));
  for (const auto& mask : level.masks) {
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), 96);
    EXPECT_EQ(mask->GetHeight(), 256);
  }
}

TEST_P(ShippedLevelTest, ObstaclesAndBanksLeaveAWayThrough) {
  const LevelDefinition level = Load();
  const Gap gap = NarrowestPassage(level);
  // Room for a penguin's body plus a clear margin, at every cross-section.
  EXPECT_GE(gap.widest, 1.5f) << "narrowest passage at spline " << gap.at;
}

TEST_P(ShippedLevelTest, CompetentPlayerFinishesWithinAMinute) {
  const std::vector<std::string> files = ShippedLevels();
  const int index = static_cast<int>(std::find(files.begin(), files.end(), GetParam()) - files.begin());
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  const BalanceRun::Race race = BalanceRun::RunOne(kContent, index, 0, 1);
  ASSERT_TRUE(race.readable);
  EXPECT_EQ(race.file, GetParam());
  ASSERT_TRUE(race.finished);
  EXPECT_LT(race.seconds, 60.0);
  EXPECT_GT(race.icedShare, 0.0);
}

std::string LevelName(const ::testing::TestParamInfo<std::string>& info) {
  return std::filesystem::path(info.param).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), LevelName);

}  // namespace
