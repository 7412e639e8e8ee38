#include <gtest/gtest.h>

#include <vector>

#include "game/templates/PhysicsExtensions.h"

namespace {

std::vector<engine::RaycastHit> Hits(std::initializer_list<float> distances) {
  std::vector<engine::RaycastHit> hits;
  int index = 0;
  for (float d : distances) {
    engine::RaycastHit hit;
    hit.distance = d;
    hit.triangleIndex = index++;
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace

TEST(PhysicsExtensions, GetClosestHitLooksOnlyAtTheReportedHits) {
  const struct {
    std::vector<engine::RaycastHit> hits;
    int count;
    int expectedIndex;
  } cases[] = {
      {Hits({5, 3, 1}), 3, 2}, {Hits({5, 3, 1}), 2, 1},  // the stale third entry is not looked at
      {Hits({5, 3, 1}), 1, 0}, {Hits({2, 2, 7}), 3, 0},  // ties keep the earlier hit
      {Hits({4}), 1, 0},       {Hits({5, 3, 1}), 0, 0}, {Hits({5, 3, 1}), 9, 2},  // a count past the array is cut to it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    EXPECT_EQ(PhysicsExtensions::GetClosestHit(c.hits, c.count).triangleIndex, c.expectedIndex);
  }
}

TEST(PhysicsExtensions, GetClosestHitOfNoHitsHasNoCollider) {
  const engine::RaycastHit hit = PhysicsExtensions::GetClosestHit({}, 3);
  EXPECT_EQ(hit.collider, nullptr);
}
