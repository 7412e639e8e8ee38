/*
 * Feeds pointer events and axis values to an input object and checks what a frame then reads. Each
 * test pushes its events first and calls BeginFrame after, which folds them into one reading of
 * down, held and up. Down and up last for one frame, while held and the position carry over until
 * an event changes them.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::vec2;

struct Reading {
  bool down;
  bool held;
  bool up;
};

Reading Read(const engine::Input& input) {
  return {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp()};
}

void ExpectReading(const engine::Input& input, Reading expected) {
  const Reading r = Read(input);
  EXPECT_EQ(r.down, expected.down);
  EXPECT_EQ(r.held, expected.held);
  EXPECT_EQ(r.up, expected.up);
}

// Held is the state at the end of the frame, so a tap that begins and ends between two frames
// shows only in down and up.
TEST(Input, TapWithinOneFrameReadsDownAndUpButNotHeld) {
  engine::Input input;
  input.PushPointerDown({10, 20});
  input.PushPointerUp({12, 22});
  input.BeginFrame();
  ExpectReading(input, {true, false, true});
  EXPECT_EQ(input.GetPointerPosition(), vec2(12, 22));
  input.BeginFrame();
  ExpectReading(input, {false, false, false});
}

TEST(Input, HoldAcrossFramesFollowsThePointer) {
  engine::Input input;
  input.PushPointerDown({1, 1});
  input.BeginFrame();
  ExpectReading(input, {true, true, false});

  input.PushPointerMove({5, 6});
  input.BeginFrame();
  ExpectReading(input, {false, true, false});
  EXPECT_EQ(input.GetPointerPosition(), vec2(5, 6));

  input.BeginFrame();  // nothing new: still held, position kept
  ExpectReading(input, {false, true, false});
  EXPECT_EQ(input.GetPointerPosition(), vec2(5, 6));

  input.PushPointerUp({7, 8});
  input.BeginFrame();
  ExpectReading(input, {false, false, true});
  EXPECT_EQ(input.GetPointerPosition(), vec2(7, 8));
}

// Starting from held, the up and the new down are both reported, and the last event leaves the
// pointer pressed, so all three read true.
TEST(Input, ReleaseAndPressAgainInOneFrameStaysHeld) {
  engine::Input input;
  input.PushPointerDown({0, 0});
  input.BeginFrame();
  input.PushPointerUp({0, 0});
  input.PushPointerDown({3, 3});
  input.BeginFrame();
  ExpectReading(input, {true, true, true});
}

TEST(Input, UnmatchedEventsAreIgnored) {
  engine::Input input;
  input.PushPointerUp({0, 0});  // up without a down
  input.BeginFrame();
  ExpectReading(input, {false, false, false});
  input.PushPointerDown({0, 0});
  input.PushPointerDown({1, 1});  // second down while held
  input.BeginFrame();
  ExpectReading(input, {true, true, false});
}

TEST(Input, AxesAreClampedAndHeld) {
  engine::Input input;
  // 3 is cut to 1, while -0.5 is in range and passes unchanged.
  input.SetAxis(engine::Input::Axis::Horizontal, 3.0f);
  input.SetAxis(engine::Input::Axis::Vertical, -0.5f);
  input.BeginFrame();
  EXPECT_EQ(input.GetAxis(engine::Input::Axis::Horizontal), 1.0f);
  EXPECT_EQ(input.GetAxis(engine::Input::Axis::Vertical), -0.5f);
}

}  // namespace
