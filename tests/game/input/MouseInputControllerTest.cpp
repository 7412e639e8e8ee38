/*
 * Checks a pointer source on two sides: how screen pixels become points on a plane ahead of the
 * main camera, and which tap, move and release events a run of pointer input raises. The fixture
 * subscribes to the three events before the scene starts, and the callbacks append to one list, so
 * a test reads kind, order and position from the same place. Pointer changes are pushed to the
 * scene's input and looked for after frames have been stepped, whereas a forced release is
 * expected at once, with no step in between.
 */
#include "game/input/MouseInputController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

using engine::vec2;
using engine::vec3;

struct Recorded {
  std::string kind;
  vec3 position;
};

// A 1080 x 1920 screen seen by a 60° camera; the source records what it raises.
class MouseInputControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cameraObject = &scene.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>().fieldOfView = 60.0f;
    source = &scene.CreateObject("Input").AddComponent<MouseInputController>();
    source->IsInputEnabled = true;
    source->MouseTapEvent.Subscribe([this](vec3 p) { events.push_back({"tap", p}); });
    source->MouseMoveEvent.Subscribe([this](vec3 p) { events.push_back({"move", p}); });
    source->MouseReleaseEvent.Subscribe([this](vec3 p) { events.push_back({"release", p}); });
    scene.Start();
  }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    return kinds;
  }

  engine::Scene scene;
  engine::SceneObject* cameraObject = nullptr;
  MouseInputController* source = nullptr;
  std::vector<Recorded> events;
};

// Half extents of the camera-space plane 20 units ahead: 20·tan(30°) up, times 1080/1920 across.
const float kHalfHeight = 20.0f * std::tan(glm::radians(30.0f));
// About 11.55 up and 6.50 across, so pixel 810, halfway from the centre to the right edge, lands
// near x = 3.25.
const float kHalfWidth = kHalfHeight * 1080.0f / 1920.0f;

struct ConversionCase {
  const char* name;
  vec2 pixels;
  vec3 expected;
};

class MouseInputConversion : public MouseInputControllerTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(MouseInputConversion, ScreenPixelsMapOntoThePlaneAheadOfTheCamera) {
  // The result is in the camera's own frame: wherever it stands and looks, the answer
  // is the same to the bit (a recorded race must not depend on the camera's framing).
  const vec3 atOrigin = source->ConvertMousePositionToCameraSpace(vec3(GetParam().pixels, 123.0f));
  // The expected values come from a depth of 20, so the 123 passed as the pixel's z must have no
  // effect.
  EXPECT_NEAR(atOrigin.x, GetParam().expected.x, 1e-3f);
  // Screen up goes into z and y is exactly zero, hence the exact comparison here beside the
  // tolerances on x and z.
  EXPECT_EQ(atOrigin.y, 0.0f);
  EXPECT_NEAR(atOrigin.z, GetParam().expected.z, 1e-3f);
  cameraObject->GetTransform().SetPosition(vec3(3.1f, 40.7f, -7.3f));
  cameraObject->GetTransform().SetEulerAngles(vec3(35.0f, -60.0f, 0.0f));
  EXPECT_EQ(source->ConvertMousePositionToCameraSpace(vec3(GetParam().pixels, 123.0f)), atOrigin);
}

// Pixel 1440 is 480 above the centre at 960, half of the way to the top edge, which gives half of
// kHalfHeight, about 5.77.
INSTANTIATE_TEST_SUITE_P(Cases, MouseInputConversion,
                         ::testing::Values(ConversionCase{"Centre", vec2(540, 960), vec3(0.0f)},
                                           ConversionCase{"BottomLeft", vec2(0, 0), vec3(-kHalfWidth, 0, -kHalfHeight)},
                                           ConversionCase{"TopRight", vec2(1080, 1920),
                                                          vec3(kHalfWidth, 0, kHalfHeight)},
                                           ConversionCase{"TopLeft", vec2(0, 1920), vec3(-kHalfWidth, 0, kHalfHeight)},
                                           ConversionCase{"RightOfCentre", vec2(810, 960), vec3(kHalfWidth / 2, 0, 0)},
                                           ConversionCase{"AboveCentre", vec2(540, 1440), vec3(0, 0, kHalfHeight / 2)}),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Position and rotation cancel out of the result, but scale does not: a camera scaled by 2 turns
// the top right corner from about (6.50, 11.55) into (3.25, 5.77).
TEST_F(MouseInputControllerTest, ScaledCameraShrinksTheCameraSpacePoint) {
  cameraObject->GetTransform().SetLocalScale(vec3(2.0f));
  const vec3 p = source->ConvertMousePositionToCameraSpace(vec3(1080, 1920, 0));
  EXPECT_NEAR(p.x, kHalfWidth / 2, 1e-3f);
  EXPECT_NEAR(p.z, kHalfHeight / 2, 1e-3f);
}

TEST_F(MouseInputControllerTest, PressAndReleaseInOneFrameRaiseOnlyTheTap) {
  scene.GetInput().PushPointerDown(vec2(540, 960));
  scene.GetInput().PushPointerUp(vec2(540, 960));
  // Both changes are waiting when the first frame runs. The two further frames would show a move
  // or release that came late.
  scene.StepFrames(3);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"tap"}));
}

// Frame by frame: tap at 810, move at 810 although nothing changed, move at 1080, release at 1080,
// then nothing.
TEST_F(MouseInputControllerTest, HeldPointerMovesEveryFrameThenReleases) {
  engine::Input& input = scene.GetInput();
  input.PushPointerDown(vec2(810, 960));
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);  // held still
  input.PushPointerMove(vec2(1080, 960));
  scene.Step(1.0f / 60);
  input.PushPointerUp(vec2(1080, 960));
  scene.Step(1.0f / 60);
  // One frame more than needed, so a release raised twice would fail the list below.
  scene.Step(1.0f / 60);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"tap", "move", "move", "release"}));
  EXPECT_NEAR(events[0].position.x, kHalfWidth / 2, 1e-3f);
  EXPECT_EQ(events[1].position, events[0].position);
  EXPECT_NEAR(events[2].position.x, kHalfWidth, 1e-3f);
  EXPECT_EQ(events[3].position, events[2].position);
}

TEST_F(MouseInputControllerTest, DisabledSourceRaisesNothingUntilAForcedRelease) {
  engine::Input& input = scene.GetInput();
  input.PushPointerDown(vec2(540, 960));
  scene.Step(1.0f / 60);
  source->IsInputEnabled = false;
  input.PushPointerMove(vec2(0, 0));
  scene.Step(1.0f / 60);
  input.PushPointerUp(vec2(0, 0));
  scene.Step(1.0f / 60);
  // The move and the lift happened while the source was off, so the press stays without its
  // release.
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"tap"}));

  // The flag is still false here: a forced release does not depend on it, nor on a stepped frame.
  source->ForcedRelease();
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"tap", "release"}));
  // The pointer's last position, though it is no longer down.
  EXPECT_NEAR(events[1].position.x, -kHalfWidth, 1e-3f);
  EXPECT_NEAR(events[1].position.z, -kHalfHeight, 1e-3f);
}

TEST_F(MouseInputControllerTest, ResetSwitchesThePollingOff) {
  // SetUp turned the flag on, so finding it off afterwards is the work of Reset.
  source->Reset();
  EXPECT_FALSE(source->IsInputEnabled);
}

// Uses a scene of its own because the fixture's SetUp adds a camera.
TEST(MouseInputControllerNoCamera, ConvertsToZeroWithoutACamera) {
  engine::Scene scene;
  auto& source = scene.CreateObject("Input").AddComponent<MouseInputController>();
  scene.Start();
  EXPECT_EQ(source.ConvertMousePositionToCameraSpace(vec3(10, 10, 0)), vec3(0.0f));
}

}  // namespace
