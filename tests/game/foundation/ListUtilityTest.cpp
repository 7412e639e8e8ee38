/*
 * Exercises the list helpers: visiting forwards and backwards, shuffling and picking at random.
 * Range() makes lists whose items equal their indices, so the order of a visit or a shuffle can be
 * read from the items alone. Random cases use fixed seeds, and several compare a used generator
 * with an untouched twin to see whether numbers were drawn.
 */
#include "game/foundation/ListUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<int> Range(int n) {
  std::vector<int> list(n);
  std::iota(list.begin(), list.end(), 0);
  return list;
}

// Records the indices a call visits, checking each item matches its index.
struct Visits {
  std::vector<int> indices;
  std::vector<int> items;
  // The returned lambda writes into this object, so the Visits must outlive the call it is passed
  // to.
  auto Recorder() {
    return [this](int item, int index) {
      items.push_back(item);
      indices.push_back(index);
    };
  }
};

TEST(ListUtility, Iterate_WholeListForwardAndBack) {
  std::vector<int> list = Range(4);
  Visits forward;
  ListUtility::Iterate(list, forward.Recorder());
  EXPECT_EQ(forward.indices, (std::vector<int>{0, 1, 2, 3}));

  Visits back;
  ListUtility::IterateBack(list, back.Recorder());
  EXPECT_EQ(back.indices, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(back.items, back.indices);

  std::vector<int> itemsOnly;
  // The callback may also take the item alone, without its index.
  ListUtility::IterateBack(list, [&](int item) { itemsOnly.push_back(item); });
  EXPECT_EQ(itemsOnly, (std::vector<int>{3, 2, 1, 0}));
}

TEST(ListUtility, Iterate_WindowsVisitTheirIndices) {
  std::vector<int> list = Range(10);
  Visits forward;
  // The numbers are a start index and a count. Going back, the start is the highest index, so 7
  // and 3 give 7, 6, 5.
  ListUtility::Iterate(list, 5, 3, forward.Recorder());
  EXPECT_EQ(forward.indices, (std::vector<int>{5, 6, 7}));

  Visits back;
  ListUtility::IterateBack(list, 7, 3, back.Recorder());
  EXPECT_EQ(back.indices, (std::vector<int>{7, 6, 5}));
}

TEST(ListUtility, Iterate_WindowPastTheEndStopsAtTheList) {
  std::vector<int> list = Range(4);
  Visits forward;
  ListUtility::Iterate(list, 2, 10, forward.Recorder());
  EXPECT_EQ(forward.indices, (std::vector<int>{2, 3}));
  Visits back;
  // Ten steps down from 8 would run from 8 to -1, but only indices 3 to 0 exist and are visited.
  ListUtility::IterateBack(list, 8, 10, back.Recorder());
  EXPECT_EQ(back.indices, (std::vector<int>{3, 2, 1, 0}));
}

TEST(ListUtility, Iterate_EmptyListCallsNothingWhateverTheWindow) {
  std::vector<int> empty;
  int calls = 0;
  auto count = [&](int, int) { ++calls; };
  ListUtility::Iterate(empty, count);
  ListUtility::IterateBack(empty, count);
  ListUtility::Iterate(empty, 0, 5, count);
  ListUtility::Iterate(empty, 3, 2, count);
  ListUtility::IterateBack(empty, 4, 5, count);
  // Start -1 with count 0 is what size - 1 and size come to for an empty list.
  ListUtility::IterateBack(empty, -1, 0, count);
  EXPECT_EQ(calls, 0);
}

// Erasing shifts only the items behind the erased one, and going backwards those have been visited
// already. Removing 7 at index 7 moves 8 down and leaves 6 at index 6, the next to be visited.
TEST(ListUtility, IterateBack_MayRemoveOddItemsWhileVisiting) {
  std::vector<int> list = Range(9);
  std::vector<int> visited;
  ListUtility::IterateBack(list, [&](int item, int index) {
    visited.push_back(item);
    if (item % 2 == 1) list.erase(list.begin() + index);
  });
  EXPECT_EQ(visited, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(list, (std::vector<int>{0, 2, 4, 6, 8}));
}

TEST(ListUtility, Shuffle_KeepsItemsAndRepeatsForASeed) {
  std::vector<int> a = Range(20);
  std::vector<int> b = Range(20);
  engine::Random ra(11);
  engine::Random rb(11);
  ListUtility::Shuffle(a, ra);
  ListUtility::Shuffle(b, rb);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Range(20));
  // Sorting undoes the shuffle, so equality shows that no item was lost or doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, Range(20));
}

TEST(ListUtility, Shuffle_ShortListsChangeNothingAndDrawNothing) {
  for (int size : {0, 1}) {
    std::vector<int> list = Range(size);
    engine::Random used(3);
    engine::Random fresh(3);
    ListUtility::Shuffle(list, used);
    EXPECT_EQ(list, Range(size));
    // Equal next numbers from two generators with the same seed show that the shuffle drew none.
    EXPECT_EQ(used.Next(), fresh.Next()) << "size " << size;
  }
}

TEST(ListUtility, Shuffle_SceneGeneratorLeavesSharedGeneratorAlone) {
  engine::Scene scene;
  // A copy of the scene generator's state before the shuffle. If the shuffle drew from the shared
  // generator, the two would give different next numbers at the end.
  engine::Random reference(scene.GetRandom());
  std::vector<int> list = Range(10);
  ListUtility::Shuffle(list, scene);
  // Asking twice must give the same generator object, not a new one for each call.
  EXPECT_EQ(&ListUtility::RandomNumberGenerator(scene), &ListUtility::RandomNumberGenerator(scene));
  EXPECT_EQ(scene.GetRandom().Next(), reference.Next());
}

TEST(ListUtility, GetRandomValue_CoversEveryIndexAndEmptyGivesDefault) {
  std::vector<int> list = {10, 20, 30};
  engine::Random random(5);
  std::vector<int> seen;
  for (int i = 0; i < 200; ++i) seen.push_back(ListUtility::GetRandomValue(list, random));
  for (int item : list) EXPECT_NE(std::find(seen.begin(), seen.end(), item), seen.end()) << item;
  for (int value : seen) EXPECT_TRUE(value == 10 || value == 20 || value == 30);

  // A list of pointers makes the default value a null pointer, which is easy to tell from an item.
  std::vector<const char*> empty;
  EXPECT_EQ(ListUtility::GetRandomValue(empty, random), nullptr);
}

}  // namespace
