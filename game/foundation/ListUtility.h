#pragma once

#include <algorithm>
#include <concepts>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/foundation/ShuffleRandom.h"

// Iteration, shuffle and random pick over indexable lists (anything with size()
// and operator[], such as std::vector).
//
// Callbacks get a copy of the item (and its index), so a callback may remove the
// item from the list. The list's count is read once, when the call starts: a
// backward iteration may remove the item it visits, or items after it; a forward
// one may not. A window is cut to the list's bounds, and an index that a removal
// has moved past the end is skipped, so a bad window never reads outside the list.
class ListUtility {
 public:
  // Visits every item from first to last.
  template <class List, class Callback>
  static void Iterate(List& list, Callback callback) {
    Iterate(list, 0, Count(list), std::move(callback));
  }
  // Visits indices startIndex .. startIndex + count - 1.
  template <class List, class Callback>
  static void Iterate(List& list, int startIndex, int count, Callback callback) {
    if (Count(list) == 0) return;
    const int first = std::max(startIndex, 0);
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(startIndex) + count, Count(list)));
    for (int i = first; i < end; ++i) Visit(list, i, callback);
  }
  // Visits every item from last to first.
  template <class List, class Callback>
  static void IterateBack(List& list, Callback callback) {
    IterateBack(list, Count(list) - 1, Count(list), std::move(callback));
  }
  // Visits indices startIndex, startIndex - 1, ... down to startIndex - count + 1.
  template <class List, class Callback>
  static void IterateBack(List& list, int startIndex, int count, Callback callback) {
    if (Count(list) == 0) return;
    const int first = std::min(startIndex, Count(list) - 1);
    const int last = static_cast<int>(std::max<long long>(static_cast<long long>(startIndex) - count + 1, 0));
    for (int i = first; i >= last; --i) Visit(list, i, callback);
  }

  // Reorders the list in place (Fisher-Yates from the back) with `random`.
  template <class List>
  static void Shuffle(List& list, engine::Random& random) {
    int n = Count(list);
    while (n > 1) {
      const int k = random.Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
  // Reorders the list in place with the scene's shuffle generator.
  template <class List>
  static void Shuffle(List& list, engine::Scene& scene) {
    Shuffle(list, RandomNumberGenerator(scene));
  }
  // The scene's shuffle generator: seeded from the clock on first use.
  static engine::Random& RandomNumberGenerator(engine::Scene& scene) { return scene.GetSystem<ShuffleRandom>().Get(); }

  // The item at a uniform random index, drawn from `random` (the scene's shared
  // generator); a default value for an empty list.
  template <class List>
  static auto GetRandomValue(const List& list, engine::Random& random) {
    using Item = std::remove_cvref_t<decltype(list[0])>;
    if (Count(list) == 0) return Item{};
    return Item(list[random.Range(0, Count(list))]);
  }

 private:
  template <class List>
  static int Count(const List& list) {
    return static_cast<int>(std::size(list));
  }

  template <class List, class Callback>
  static void Visit(List& list, int i, Callback& callback) {
    if (i >= Count(list)) return;  // moved past the end by a removal
    auto item = list[i];
    if constexpr (std::invocable<Callback&, decltype(item)&, int>) {
      callback(item, i);
    } else {
      callback(item);
    }
  }
};
