/*
 * Checks how a slide control turns the points raised by an input source into one signed number, x
 * or z times the sensitivity, and passes it on under the same kind of event. A scripted source
 * raises the events directly, so neither a camera nor a pointer is involved. Build has to run
 * first in a test: it creates and connects both components and starts the scene, and until then
 * the source pointer is null.
 */
#include "game/input/SlideControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/input/AbstractInputController.h"

namespace {

using engine::vec3;

// A source the test drives by hand.
class ScriptedSource : public AbstractInputController {
 public:
  void Tap(vec3 p) { OnTap(p); }
  void Move(vec3 p) { OnMove(p); }
  void Release(vec3 p) { OnRelease(p); }
};

struct Recorded {
  std::string kind;
  float value;
};

class SlideControlTest : public ::testing::Test {
 protected:
  // Puts both components on one object and subscribes before the scene starts, so no event can
  // slip past the list.
  SlideControl& Build(float sensitivity, bool horizontal) {
    engine::SceneObject& object = scene.CreateObject("Penguin");
    source = &object.AddComponent<ScriptedSource>();
    SlideControl& slide = object.AddComponent<SlideControl>();
    slide.SetInputController(source);
    slide.SetSensitivity(sensitivity);
    slide.SetIsHorizontalSlide(horizontal);
    slide.MouseTapEvent.Subscribe([this](float v) { events.push_back({"tap", v}); });
    slide.MouseMoveEvent.Subscribe([this](float v) { events.push_back({"move", v}); });
    slide.MouseReleaseEvent.Subscribe([this](float v) { events.push_back({"release", v}); });
    scene.Start();
    return slide;
  }

  engine::Scene scene;
  ScriptedSource* source = nullptr;
  std::vector<Recorded> events;
};

struct AxisCase {
  float sensitivity;
  bool horizontal;
  float expected;  // slide position of the camera-space point (2, 7, -3)
};

class SlideControlAxis : public SlideControlTest, public ::testing::WithParamInterface<AxisCase> {};

// One point goes through all three events, so the kinds must differ while the value stays the
// same. With sensitivity -2 on the horizontal axis, x = 2 gives -4; with 0.5 on the other axis, z
// = -3 gives -1.5.
TEST_P(SlideControlAxis, MapsEachSourceEventOntoTheSameKindWithTheSlidePosition) {
  Build(GetParam().sensitivity, GetParam().horizontal);
  const vec3 p(2.0f, 7.0f, -3.0f);
  source->Tap(p);
  source->Move(p);
  source->Release(p);
  ASSERT_EQ(events.size(), 3u);
  const char* kinds[] = {"tap", "move", "release"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]);
    EXPECT_FLOAT_EQ(events[i].value, GetParam().expected);
  }
}

// y never counts; a negative sensitivity mirrors, zero flattens.
INSTANTIATE_TEST_SUITE_P(Cases, SlideControlAxis,
                         ::testing::Values(AxisCase{1.0f, true, 2.0f}, AxisCase{1.0f, false, -3.0f},
                                           AxisCase{-2.0f, true, -4.0f}, AxisCase{0.0f, false, 0.0f},
                                           AxisCase{0.5f, false, -1.5f}));

// Nothing has been raised yet, so there is no earlier point that the sensitivity of 3 could scale.
TEST_F(SlideControlTest, CurrentSlidePositionOfAPositionlessSourceIsZero) {
  SlideControl& slide = Build(3.0f, true);
  EXPECT_EQ(slide.GetCurrentSlidePosition(), 0.0f);
}

TEST_F(SlideControlTest, ForcedReleaseRaisesAReleaseEvenWhenInputIsOffAndNoTapCame) {
  Build(1.0f, true);
  source->IsInputEnabled = false;
  source->ForcedRelease();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "release");
  // The scripted source supplies no position of its own, so the release carries zero.
  EXPECT_EQ(events[0].value, 0.0f);
}

TEST_F(SlideControlTest, SourceOutlivingTheSlideControlNoLongerCallsIt) {
  SlideControl& slide = Build(1.0f, true);
  scene.Destroy(slide);
  // Completes the destruction now, before the source raises anything again.
  scene.FlushDestroyed();
  source->Tap(vec3(1.0f));
  source->Move(vec3(1.0f));
  EXPECT_TRUE(events.empty());
  // An empty list alone would not show that the subscription itself is gone; the count does.
  EXPECT_EQ(source->MouseTapEvent.SubscriberCount(), 0);
}

}  // namespace
