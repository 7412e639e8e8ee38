/*
 * Checks that a handle follows its target's lifetime without owning it: each handle copied or
 * widened from another empties when the target dies, and Reset moves a handle to another target or
 * to none.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Base : engine::Object {};
struct Derived : Base {
  int value = 7;
};

TEST(Ref, EmptyUntilSetAndEmptyAgainOnceTheTargetDies) {
  engine::Ref<Derived> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  EXPECT_EQ(none.Get(), nullptr);

  auto owned = std::make_unique<Derived>();
  engine::Ref<Derived> ref(*owned);
  engine::Ref<Base> widened = ref;
  engine::Ref<Derived> copy = ref;
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->value, 7);
  EXPECT_TRUE(ref == owned.get());
  EXPECT_TRUE(copy == ref);
  EXPECT_EQ(widened.Get(), owned.get());

  // The handles are not touched here, so the object's destruction alone has to empty all three.
  owned.reset();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(widened);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(ref == none);  // a dead target compares equal to none
}

TEST(Ref, ResetPointsAtANewTargetOrNone) {
  Derived a;
  Derived b;
  engine::Ref<Derived> ref(a);
  ref.Reset(&b);
  EXPECT_EQ(ref.Get(), &b);
  ref.Reset();
  EXPECT_FALSE(ref);
}

}  // namespace
