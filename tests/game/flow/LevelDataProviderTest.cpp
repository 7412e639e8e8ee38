/*
 * Checks which level record a provider hands out for an index. The fixture fills a list whose
 * records are named after their positions, and Pick turns the answer into that name, so a string
 * shows which record was chosen. The cases go from plain list order to random picks past the end,
 * a fixed index, records without a template and finally the fallback.
 */
#include "game/flow/LevelDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace {

// A provider with `count` records named "0", "1", ...; records in `bad` have no template.
class ProviderFixture {
 public:
  // The list and the fallback are handed over before the scene starts. The positions in `bad` are
  // compared with the loop index, so they count from 0.
  explicit ProviderFixture(int count, std::vector<int> bad = {}, bool withFallback = true) {
    ReorderableLevelData levels;
    for (int i = 0; i < count; ++i) {
      LevelData record;
      record.source = std::to_string(i);
      bool isBad = false;
      for (int b : bad) isBad = isBad || b == i;
      if (!isBad) record.levelTemplate = std::make_shared<engine::ObjectTemplate>();
      levels.Add(record);
    }
    provider = &scene.CreateObject("Levels").AddComponent<LevelDataProvider>();
    provider->SetLevelData(levels);
    if (withFallback) {
      LevelData fallback;
      fallback.source = "fallback";
      fallback.levelTemplate = std::make_shared<engine::ObjectTemplate>();
      provider->SetFallbackLevel(fallback);
    }
    scene.Start();
  }
  // A null record means the provider had nothing to play, and is reported as "none".
  std::string Pick(int index) {
    const LevelData* record = provider->GetLevelData(index);
    return record ? record->source : "none";
  }

  engine::Scene scene;
  LevelDataProvider* provider = nullptr;
};

TEST(LevelDataProvider, IndicesInsideTheListPlayInListOrder) {
  ProviderFixture levels(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(levels.Pick(i), std::to_string(i));
}

// With five records, index 5 is already past the end. Thirty further picks for each of twenty
// seeds make a broken no-repeat rule very unlikely to slip through by luck.
TEST(LevelDataProvider, PastTheEndEachPickIsRandomNeverTwiceInARowAndTheFirstIsNeverRecordZero) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    ProviderFixture levels(5);
    levels.scene.GetRandom().SetSeed(seed);
    std::string previous = levels.Pick(5);
    EXPECT_NE(previous, "0") << "seed " << seed;
    for (int i = 0; i < 30; ++i) {
      const std::string next = levels.Pick(9);
      EXPECT_NE(next, previous) << "seed " << seed;
      previous = next;
    }
  }
}

// With a single record the rule against repeats has to give way, or picks past the end would find
// nothing.
TEST(LevelDataProvider, WithOneRecordEveryPickIsThatRecord) {
  ProviderFixture levels(1);
  EXPECT_EQ(levels.Pick(0), "0");
  EXPECT_EQ(levels.Pick(4), "0");
  EXPECT_EQ(levels.Pick(4), "0");
}

TEST(LevelDataProvider, AFixedIndexInsideTheListOverridesEveryIndexAndOnePastTheEndPicksAtRandom) {
  ProviderFixture levels(5);
  levels.provider->SetFixedLevelIndex(2);
  for (int index : {0, 1, 3, 7}) EXPECT_EQ(levels.Pick(index), "2");
  // Index 7 is outside the five records, so even Pick(0), which would normally give record 0,
  // becomes a random pick under the same no-repeat rules.
  levels.provider->SetFixedLevelIndex(7);
  const std::string first = levels.Pick(0);
  EXPECT_NE(first, "0");
  EXPECT_NE(levels.Pick(0), first);
}

TEST(LevelDataProvider, ARecordWithoutTemplateIsSkippedForTheNextReadableOne) {
  // Records 1 and 3 have no template, so asking for 1 moves on to 2, while asking for 2 stays
  // there.
  ProviderFixture levels(4, {1, 3});
  EXPECT_EQ(levels.Pick(1), "2");
  EXPECT_EQ(levels.Pick(3), "0");  // wraps round to the start of the list
  EXPECT_EQ(levels.Pick(2), "2");
}

TEST(LevelDataProvider, WithNoReadableLevelTheFallbackIsPlayed) {
  ProviderFixture none(3, {0, 1, 2});
  EXPECT_EQ(none.Pick(0), "fallback");
  ProviderFixture empty(0);
  EXPECT_EQ(empty.Pick(0), "fallback");
  ProviderFixture nothing(0, {}, false);
  EXPECT_EQ(nothing.Pick(0), "none");
}

}  // namespace
