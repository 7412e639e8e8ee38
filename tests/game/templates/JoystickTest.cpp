/*
 * Drives touch-style controls with a finger the test moves by hand, and checks the directions they
 * report and the velocity they give a rigid body. ScriptedFinger feeds taps, moves and releases
 * into a control, the control turns them into a direction or a distance, and a movement component
 * on the character turns that into body velocity. The fixtures build on one another, so the later
 * ones share the scene, the finger and the character of the earlier ones. Scene objects are wired
 * in the fixture constructors, and each test starts the scene before its first tap.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/input/AbstractInputController.h"
#include "game/input/SlideControl.h"
#include "game/templates/JoystickControl.h"
#include "game/templates/JoystickMovement.h"
#include "game/templates/SlideMovement.h"
#include "game/templates/ThirdPersonControl.h"
#include "game/templates/ThirdPersonMovement.h"

namespace {

using engine::vec3;
namespace Math = engine::Math;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A finger played by the test, in camera space.
class ScriptedFinger : public AbstractInputController {
 public:
  // The position is stored before the event goes out, so a listener that asks GetWorldPosition
  // while handling the tap already sees the new point. Move and Release keep the same order.
  void Tap(vec3 p) {
    position = p;
    OnTap(p);
  }
  void Move(vec3 p) {
    position = p;
    OnMove(p);
  }
  void Release(vec3 p) {
    position = p;
    OnRelease(p);
  }
  vec3 GetWorldPosition() override { return position; }
  vec3 position{0.0f};
};

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    joystick.SetInputController(&finger);
    joystick.SetCameraTransform(&camera);
  }

  // Declared first because the initialisers below create their objects in it, and members are
  // initialised in declaration order.
  engine::Scene scene;
  engine::SceneObject& camera = scene.CreateObject("Camera");
  ScriptedFinger& finger = scene.CreateObject("Finger").AddComponent<ScriptedFinger>();
  JoystickControl& joystick = scene.CreateObject("Joystick").AddComponent<JoystickControl>();
};

TEST_F(JoystickTest, CentreStaysWithinTheRadiusAndIsDraggedBeyondIt) {
  scene.Start();
  int moves = 0;
  // Listeners get the finger's own point, not one held within the radius: 3 + 1 = 4 for the first
  // move and 3 + 2 = 5 for the second. The counter is raised before the check, so it reads 1
  // during the first move.
  joystick.MouseMoveEvent.Subscribe([&](vec3 p) {
    ++moves;
    EXPECT_EQ(p, vec3(3.0f, 0.0f, 2.0f) + vec3(moves == 1 ? 1.0f : 2.0f, 0.0f, 0.0f));
  });
  finger.Tap(vec3(3.0f, 0.0f, 2.0f));
  EXPECT_EQ(joystick.BasePosition(), vec3(3.0f, 0.0f, 2.0f));
  finger.Move(vec3(4.0f, 0.0f, 2.0f));
  EXPECT_EQ(joystick.BasePosition(), vec3(3.0f, 0.0f, 2.0f));
  // One unit out of a radius of 1.25 gives 1 / 1.25 = 0.8. The finger is still inside the radius,
  // so the centre has not moved.
  EXPECT_FLOAT_EQ(joystick.DistanceFactor(), 0.8f);
  ExpectNear(joystick.Direction(), Math::Right);
  // Two units out: this frame reads 2 / 1.25, and the centre follows to 1.25 behind.
  finger.Move(vec3(5.0f, 0.0f, 2.0f));
  EXPECT_FLOAT_EQ(joystick.DistanceFactor(), 1.6f);
  ExpectNear(joystick.BasePosition(), vec3(3.75f, 0.0f, 2.0f));
  EXPECT_EQ(moves, 2);
}

TEST_F(JoystickTest, DeadZoneAndReleaseRecentre) {
  scene.Start();
  finger.Tap(vec3(0.0f));
  finger.Move(vec3(0.1f, 0.0f, 0.0f));
  EXPECT_FALSE(joystick.HasMoved());  // exactly the dead zone does not count
  // Still measured from the tap point, so 0.11 is just past the dead zone of 0.1.
  finger.Move(vec3(0.0f, 0.0f, 0.11f));
  EXPECT_TRUE(joystick.HasMoved());
  bool released = false;
  joystick.MouseReleaseEvent.Subscribe([&](vec3) { released = true; });
  // The release point becomes the new centre. The finger is then at distance zero from it, which
  // is why the direction is exactly zero and not merely small.
  finger.Release(vec3(0.5f, 0.0f, 0.5f));
  EXPECT_TRUE(released);
  EXPECT_FALSE(joystick.HasMoved());
  EXPECT_EQ(joystick.Direction(), vec3(0.0f));
  EXPECT_EQ(joystick.BasePosition(), vec3(0.5f, 0.0f, 0.5f));
}

TEST_F(JoystickTest, UpScreenIsAwayFromATurnedCamera) {
  camera.GetTransform().SetEulerAngles(vec3(30.0f, 90.0f, 0.0f));  // pitch does not count
  scene.Start();
  finger.Tap(vec3(0.0f));
  // The finger moves along its own +z. With the camera yawed by 90 degrees, that has to come out
  // as world +x, still level and of unit length in spite of the 30 degree pitch.
  finger.Move(vec3(0.0f, 0.0f, 1.0f));
  ExpectNear(joystick.Direction(), Math::Right);
}

// Adds flat ground and a character driven by the joystick. The ground box is 1 thick and centred
// at -0.5, so its top is at y = 0; the character is 2 high and centred at 1, so it starts just
// touching the ground.
class JoystickMovementTest : public JoystickTest {
 protected:
  JoystickMovementTest() {
    // The same length as the frames that Step plays, so frames and physics steps advance together.
    scene.GetTimeSettings().fixedDeltaTime = 0.02f;
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::BoxCollider>().size = vec3(100.0f, 1.0f, 100.0f);
    ground.GetTransform().SetPosition(vec3(0.0f, -0.5f, 0.0f));
    engine::SceneObject& character = scene.CreateObject("Character");
    character.GetTransform().SetPosition(vec3(0.0f, 1.0f, 0.0f));
    auto& shape = character.AddComponent<engine::BoxCollider>();
    shape.size = vec3(1.0f, 2.0f, 1.0f);
    shape.friction = 0.0f;  // velocities read after a step are exactly the ones set
    body = &character.AddComponent<engine::RigidBody>();
    // Leaves only the turn about y free: the character can be steered but cannot topple over.
    body->SetConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    movement = &character.AddComponent<JoystickMovement>();
    movement->SetJoystickControl(&joystick);
    movement->SetRigidbody(body);
    movement->SetSpeed(4.0f);
  }
  void Step(int frames = 1) { scene.StepFrames(frames, 0.02f); }

  engine::RigidBody* body = nullptr;
  JoystickMovement* movement = nullptr;
};

TEST_F(JoystickMovementTest, DrivesAtCurveSpeedTurnsOutsideTheDeadZoneAndStopsOnRelease) {
  scene.Start();
  Step(10);  // settle on the ground
  // With no finger down the movement component is disabled. The tap below switches it on and the
  // release switches it off again.
  EXPECT_FALSE(movement->IsEnabled());
  EXPECT_TRUE(movement->IsGrounded());
  finger.Tap(vec3(0.0f));
  EXPECT_TRUE(movement->IsEnabled());
  // Inside the dead zone: moves (at the linear curve's 0.08 x 4) but does not turn.
  finger.Move(vec3(0.1f, 0.0f, 0.0f));
  Step(2);
  // The 0.08 is the deflection, 0.1 / 1.25, so the expected speed is 0.08 x 4 = 0.32.
  EXPECT_NEAR(body->GetVelocity().x, 0.32f, 1e-3f);
  ExpectNear(body->GetTransform().Forward(), Math::Forward);
  // Full deflection to the right: full speed along +x, turning toward it.
  finger.Move(vec3(1.25f, 0.0f, 0.0f));
  // Thirty steps are 0.6 s, time enough for the gradual turn to come within the wider tolerance
  // used for the heading.
  Step(30);
  EXPECT_NEAR(body->GetVelocity().x, 4.0f, 1e-2f);
  EXPECT_NEAR(body->GetVelocity().z, 0.0f, 1e-3f);
  ExpectNear(body->GetTransform().Forward(), Math::Right, 1e-2f);
  finger.Release(vec3(1.25f, 0.0f, 0.0f));
  EXPECT_FALSE(movement->IsEnabled());
  // Checked with no step in between: the release itself has to clear the velocity. The ten steps
  // that follow make sure nothing sets the body moving again.
  EXPECT_EQ(body->GetVelocity(), vec3(0.0f));
  const vec3 stopped = body->GetPosition();
  Step(10);
  EXPECT_NEAR(glm::distance(body->GetPosition(), stopped), 0.0f, 1e-2f);
}

TEST_F(JoystickMovementTest, ReleaseInTheAirKeepsTheFall) {
  scene.Start();
  // Lifted well clear of the ground, so the ten steps (0.2 s) are spent falling. On the ground a
  // release clears the whole velocity; here only x and z may be cleared, and the downward speed
  // has to survive.
  body->GetTransform().SetPosition(vec3(0.0f, 10.0f, 0.0f));
  finger.Tap(vec3(0.0f));
  finger.Move(vec3(0.0f, 0.0f, 1.25f));
  Step(10);
  finger.Release(vec3(0.0f));
  EXPECT_EQ(body->GetVelocity().x, 0.0f);
  EXPECT_EQ(body->GetVelocity().z, 0.0f);
  EXPECT_LT(body->GetVelocity().y, -1.0f);
}

// Steers the same character with an on-screen widget combined with the finger. The movement from
// the base fixture is switched off first, because both components would otherwise set the velocity
// of one body.
class ThirdPersonTest : public JoystickMovementTest {
 protected:
  ThirdPersonTest() {
    movement->SetEnabled(false);
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& widgetObject = scene.CreateObject("Widget", &canvas.GetTransform());
    // A side of 200 makes the radius 100 pixels, the factor HoldWidget multiplies its offset by.
    // Change both together.
    widgetObject.AddComponent<engine::RectTransform>().SetSizeDelta(engine::vec2(200.0f));
    widgetObject.AddComponent<engine::Image>();  // what the pointer hits
    widget = &widgetObject.AddComponent<engine::Joystick>();
    control = &scene.CreateObject("Control").AddComponent<ThirdPersonControl>();
    control->SetInputController(&finger);
    control->SetJoystick(widget);
    tank = &body->GetSceneObject().AddComponent<ThirdPersonMovement>();
    tank->SetThirdPersonControl(control);
    tank->SetRigidbody(body);
  }
  // Puts the device pointer down on the widget at an offset from its centre in units
  // of its radius (100 pixels); the UI hands it to the widget in the next frame.
  void HoldWidget(engine::vec2 offset) {
    // Takes the widget to sit in the middle of the screen, as nothing here moves its rect from the
    // default place.
    const engine::vec2 centre(scene.GetScreen().width * 0.5f, scene.GetScreen().height * 0.5f);
    scene.GetInput().PushPointerDown(centre + offset * 100.0f);
    Step(1);
  }

  engine::Joystick* widget = nullptr;
  ThirdPersonControl* control = nullptr;
  ThirdPersonMovement* tank = nullptr;
};

TEST_F(ThirdPersonTest, WidgetPulledBackDrivesBackwardWithoutTurning) {
  scene.Start();
  Step(10);
  // The widget's direction is read only while the input source is enabled;
  // DisabledSourceGivesNoWidgetDirection covers the other case.
  finger.IsInputEnabled = true;
  finger.Tap(vec3(0.0f));
  EXPECT_TRUE(tank->IsEnabled());
  HoldWidget(engine::vec2(0.0f, -1.0f));
  // The finger stays at the origin, so any direction the control reports after this move comes
  // from the widget and not from the finger. Straight back counts as neither upwards nor moved,
  // hence no turn.
  finger.Move(vec3(0.0f));
  EXPECT_FALSE(control->JoystickUpwards());
  EXPECT_EQ(control->ArrowVector(), vec3(0.0f));
  EXPECT_FALSE(control->HasMoved());
  Step(10);
  EXPECT_NEAR(body->GetVelocity().z, -2.0f, 1e-2f);  // backward at the linear curve's 1 x 2
  ExpectNear(body->GetTransform().Forward(), Math::Forward);
}

TEST_F(ThirdPersonTest, WidgetSidewaysTurnsTheBodyAboutItsUpAxis) {
  scene.Start();
  Step(10);
  finger.IsInputEnabled = true;
  finger.Tap(vec3(0.0f));
  HoldWidget(engine::vec2(1.0f, 0.0f));
  finger.Move(vec3(0.0f));
  EXPECT_TRUE(control->HasMoved());
  ExpectNear(control->Direction(), Math::Right);
  Step(20);
  const float yaw = body->GetTransform().GetEulerAngles().y;
  // A turn to the left would break one of the two bounds, whether the angle were given as -10 or
  // as 350.
  EXPECT_GT(yaw, 1.0f);
  EXPECT_LT(yaw, 180.0f);  // to the right
  EXPECT_NEAR(body->GetAngularVelocity().x, 0.0f, 1e-4f);
  finger.Release(vec3(0.0f));
  // The spin has to be gone as soon as the finger lifts, before another physics step runs.
  EXPECT_EQ(body->GetAngularVelocity(), vec3(0.0f));
}

TEST_F(ThirdPersonTest, DisabledSourceGivesNoWidgetDirection) {
  scene.Start();
  Step(10);
  finger.IsInputEnabled = false;
  // The widget is pushed fully forward, so a control that ignored the disabled source would report
  // a direction here.
  HoldWidget(engine::vec2(0.0f, 1.0f));
  EXPECT_EQ(control->UIJoystickDirection(), vec3(0.0f));
  finger.Tap(vec3(0.0f));
  Step(5);
  // sign(0) counts as forward, at the curve's value for 0: a standstill.
  EXPECT_NEAR(body->GetVelocity().z, 0.0f, 1e-3f);
  finger.Release(vec3(0.0f));
  EXPECT_TRUE(tank->IsGrounded());
}

// Swaps the joystick movement for one that follows the distance the finger slides, on the same
// character.
class SlideMovementTest : public JoystickMovementTest {
 protected:
  SlideMovementTest() {
    movement->SetEnabled(false);
    slide = &scene.CreateObject("Slide").AddComponent<SlideControl>();
    slide->SetInputController(&finger);
    slider = &body->GetSceneObject().AddComponent<SlideMovement>();
    slider->SetSlideControl(slide);
    slider->SetRigidbody(body);
  }
  SlideControl* slide = nullptr;
  SlideMovement* slider = nullptr;
};

TEST_F(SlideMovementTest, CoversTheSlideDistanceInOneStepThenStandsStill) {
  scene.Start();
  Step(10);
  finger.Tap(vec3(0.0f));
  EXPECT_TRUE(slider->IsMoving());
  // Set without a Move event, so the slider has to pick up the new point by asking for the
  // position itself.
  finger.position = vec3(0.5f, 0.0f, 0.0f);
  // Called directly so that the velocity can be read before physics uses it. Covering 0.5 in 0.02
  // s needs 0.5 / 0.02 = 25.
  slider->FixedUpdate();  // one physics step of 0.02 s after the slide moved 0.5
  EXPECT_NEAR(body->GetVelocity().x, 25.0f, 1e-3f);
  // If the velocity stayed at 25 for this step too, the body would travel 1.0 for a slide of 0.5.
  slider->FixedUpdate();  // a second step of the same frame: nothing more to cover
  EXPECT_EQ(body->GetVelocity().x, 0.0f);
  finger.Release(vec3(0.5f, 0.0f, 0.0f));
  EXPECT_FALSE(slider->IsMoving());
  EXPECT_EQ(body->GetVelocity(), vec3(0.0f));
}

}  // namespace
