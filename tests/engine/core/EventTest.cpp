/*
 * Pins down whom an event calls, above all when its subscribers change the list from inside a
 * running raise. Subscribers push numbers into a vector, which then shows who ran and in what
 * order. Where it matters, the event is raised twice, to tell what holds for the running raise
 * from what holds for the next.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Event, RaiseCallsSubscribersInSubscriptionOrderWithTheArgument) {
  engine::Event<int> event;
  std::vector<int> calls;
  // The number pushed carries both the argument and the subscriber: 4 gives 41 from the first and
  // 42 from the second.
  event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
  event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
  event.Raise(4);
  EXPECT_EQ(calls, (std::vector<int>{41, 42}));
}

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
  engine::Event<> event;
  event.Raise();
  EXPECT_EQ(event.SubscriberCount(), 0);
}

TEST(Event, UnsubscribeRemovesOnlyThatSubscriber) {
  engine::Event<> event;
  std::vector<int> calls;
  event.Subscribe([&] { calls.push_back(1); });
  const engine::SubscriptionId second = event.Subscribe([&] { calls.push_back(2); });
  event.Subscribe([&] { calls.push_back(3); });
  event.Unsubscribe(second);
  // Removing the same id twice must do nothing the second time, so two subscribers remain.
  event.Unsubscribe(second);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(event.SubscriberCount(), 2);
}

TEST(Event, SubscriberMayUnsubscribeItselfAndOthersDuringRaise) {
  engine::Event<> event;
  std::vector<int> calls;
  // Declared ahead and captured by reference, because a subscriber's id exists only after
  // Subscribe has returned.
  engine::SubscriptionId self = 0;
  engine::SubscriptionId later = 0;
  event.Subscribe([&] { calls.push_back(1); });
  self = event.Subscribe([&] {
    calls.push_back(2);
    event.Unsubscribe(self);
    event.Unsubscribe(later);
  });
  later = event.Subscribe([&] { calls.push_back(3); });
  event.Subscribe([&] { calls.push_back(4); });
  event.Raise();
  event.Raise();
  // 3 is missing even from the first raise: it was removed before its turn came. The second raise
  // lacks 2 as well.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 4, 1, 4}));
}

TEST(Event, SubscriberAddedDuringRaiseIsCalledFromTheNextRaise) {
  engine::Event<> event;
  std::vector<int> calls;
  bool added = false;
  event.Subscribe([&] {
    calls.push_back(1);
    // Enough subscriptions to make the list grow while the raise walks it.
    if (!added)
      for (int i = 0; i < 16; ++i) event.Subscribe([&] { calls.push_back(2); });
    added = true;
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  event.Raise();
  // One call from the first subscriber and 16 from those it added; the flag keeps it from adding
  // more.
  EXPECT_EQ(calls.size(), 17u);
}

TEST(Event, ClearDuringRaiseStopsTheRemainingCalls) {
  engine::Event<> event;
  std::vector<int> calls;
  event.Subscribe([&] {
    calls.push_back(1);
    // This also removes the subscriber that is running at this moment, which must still be able to
    // finish.
    event.Clear();
  });
  event.Subscribe([&] { calls.push_back(2); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(event.SubscriberCount(), 0);
}

TEST(Event, NestedRaiseFromASubscriberCallsEveryoneAgain) {
  engine::Event<int> event;
  std::vector<int> calls;
  event.Subscribe([&](int depth) {
    calls.push_back(depth);
    // Only depth 0 raises again, which ends the recursion after one level.
    if (depth == 0) event.Raise(1);
  });
  engine::SubscriptionId second = 0;
  second = event.Subscribe([&](int depth) {
    calls.push_back(10 + depth);
    event.Unsubscribe(second);
  });
  event.Raise(0);
  // Inner raise: first(1), second(11) unsubscribes; the outer raise then skips second.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));
}

}  // namespace
