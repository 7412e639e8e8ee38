/*
 * Drives an Animator through small controllers written as JSON and checks the state, the triggers
 * and the pose of two child objects after each step. The fixture builds the scene and starts it,
 * then a test gives the animator a controller, sets parameters and calls Tick with chosen times,
 * since parameters take effect in a tick and not when set. Tick(0) is often used to enter a state
 * without spending clip time. Later tests feed the loader broken texts and the shipped controller
 * files.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A penguin-like controller: idle/walk on a float, one-shot hop into a slide on
// exit time, any-state cheer and slump triggers.
const char* const kController = R"({
  "parameters": [
    { "name": "Speed", "type": "float", "default": 0 },
    { "name": "Jump", "type": "trigger" },
    { "name": "Walk", "type": "trigger" },
    { "name": "Win", "type": "trigger" },
    { "name": "Lose", "type": "trigger" }
  ],
  "clips": {
    "Lean": { "duration": 1, "channels": [
      { "path": "Body", "property": "position", "keys": [
        { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 1, 0] }, { "time": 1, "value": [0, 0, 0] } ] } ] },
    "Hop": { "duration": 0.4, "loop": false, "channels": [
      { "path": "Body", "property": "position", "keys": [
        { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [0, 2, 0] } ] },
      { "path": "Body/Flipper", "property": "rotation", "keys": [
        { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [0, 0, 90] } ] } ] },
    "Wave": { "channels": [
      { "path": "Body/Flipper", "property": "scale", "sine": { "amplitude": [0, 0.5, 0], "frequency": 1 } } ] }
  },
  "defaultState": "Idle",
  "states": [
    { "name": "Slide" },
    { "name": "Idle" },
    { "name": "Walk", "clip": "Lean" },
    { "name": "Jump", "clip": "Hop" },
    { "name": "Win", "clip": "Wave" },
    { "name": "Lose" }
  ],
  "transitions": [
    { "from": "*", "to": "Win", "conditions": [ { "parameter": "Win" } ] },
    { "from": "*", "to": "Lose", "conditions": [ { "parameter": "Lose" } ] },
    { "from": "*", "to": "Jump", "conditions": [ { "parameter": "Jump" } ] },
    { "from": "Jump", "to": "Slide", "exitTime": 1 },
    { "from": "Slide", "to": "Walk", "conditions": [ { "parameter": "Walk" } ] },
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Speed", "greater": 0.1 } ] },
    { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Speed", "less": 0.1 } ] }
  ]
})";

// Parameters can be addressed by name or by this hash, which is computed at compile time; the
// tests use both ways.
constexpr int kSpeed = Animator::StringToHash("Speed");
constexpr int kJump = Animator::StringToHash("Jump");

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    // Channel paths start below the object that carries the Animator, so "Body" and "Body/Flipper"
    // in the clips match these names and this nesting.
    SceneObject& root = scene.CreateObject("Penguin");
    body = &scene.CreateObject("Body", &root.GetTransform());
    flipper = &scene.CreateObject("Flipper", &body->GetTransform());
    // The bind position is away from the origin on purpose: a clip that wrote its keys as absolute
    // positions would move x from 1 to 0 and be noticed.
    body->GetTransform().SetLocalPosition({1, 0, 0});
    animator = &root.AddComponent<Animator>();
    scene.Start();
  }

  void UseController(const char* json) {
    animator->SetController(AnimatorControllerLoader::Parse(json, "test.json", scene.GetLog()));
    // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(animator->HasController());
  }

  vec3 BodyPosition() const { return body->GetTransform().GetLocalPosition(); }

  Scene scene;
  SceneObject* body = nullptr;
  SceneObject* flipper = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, Trigger_MovesFromAnyStateToItsStateAndIsConsumed) {
  UseController(kController);
  for (const char* trigger : {"Win", "Lose", "Jump"}) {
    SCOPED_TRACE(trigger);
    // Returns to Idle, so each trigger is tried from the same state and not from the one the
    // previous pass ended in.
    animator->Rebind();
    // The controller gives these triggers and their target states the same names, so one string
    // serves for both. Setting the trigger changes nothing until the tick.
    animator->SetTrigger(trigger);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Tick(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), trigger);
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash(trigger)));
  }
}

TEST_F(AnimatorTest, Trigger_StaysSetUntilATransitionUsesIt) {
  UseController(kController);
  animator->SetTrigger("Walk");  // Idle has no transition on Walk
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // The one transition that uses Walk starts at Slide, so in Idle the trigger stays pending until
  // it is reset.
  EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Walk")));
  animator->ResetTrigger("Walk");
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Walk")));
}

TEST_F(AnimatorTest, FloatCondition_GreaterAndLessAreStrict) {
  UseController(kController);
  // Exactly at the threshold, neither "greater" nor "less" holds, so Idle stays Idle here and Walk
  // stays Walk further down. This depends on comparing as float: 0.1f is slightly above the double
  // 0.1, and a threshold kept as a double would let it pass.
  animator->SetFloat(kSpeed, 0.1f);
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetFloat(kSpeed, 0.11f);
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  animator->SetFloat(kSpeed, 0.1f);
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  animator->SetFloat(kSpeed, 0.0f);
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTime_OneShotHopEndsInSlideAfterItsClip) {
  UseController(kController);
  animator->SetTrigger(kJump);
  // Takes the transition without using up any of the hop, so the clip times below count from 0.
  animator->Tick(0.0f);
  ASSERT_EQ(animator->CurrentStateName(), "Jump");
  animator->Tick(0.3f);
  EXPECT_EQ(animator->CurrentStateName(), "Jump");
  EXPECT_NEAR(BodyPosition().y, 1.5f, 1e-5f);  // bind (1, 0, 0) + 3/4 of the way to 2
  EXPECT_NEAR(BodyPosition().x, 1.0f, 1e-5f);
  // 0.3 + 0.1 reaches the clip's 0.4 s, which is exit time 1: exit times are fractions of the
  // clip's length, not seconds.
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Slide");
  // Slide animates nothing: every animated property is back at its bind pose.
  EXPECT_NEAR(BodyPosition().y, 0.0f, 1e-5f);
  // The hop had been turning the flipper towards 90 degrees. Its bind rotation is the identity, so
  // the angle must be back to 0.
  EXPECT_NEAR(Math::Angle(flipper->GetTransform().GetLocalRotation(), Math::Identity), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, Rebind_ReturnsToDefaultStateParametersAndBindPose) {
  UseController(kController);
  animator->SetFloat(kSpeed, 3.0f);
  // The first tick only enters Walk, and the second moves its clip to 0.25 s, where Body is 0.5
  // above its bind position.
  animator->Tick(0.25f);
  animator->Tick(0.25f);
  ASSERT_EQ(animator->CurrentStateName(), "Walk");
  ASSERT_GT(BodyPosition().y, 0.1f);
  // No tick follows before the Rebind, so the trigger is still pending and Rebind itself has to
  // clear it.
  animator->SetTrigger("Win");

  animator->Rebind();

  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->GetFloat(kSpeed), 0.0f);
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Win")));
  // Compared exactly, without a tolerance, because Rebind must put the stored bind pose back and
  // not something computed close to it.
  EXPECT_EQ(BodyPosition(), vec3(1, 0, 0));
  EXPECT_EQ(animator->CurrentStateTime(), 0.0f);
  // One more tick shows that nothing was left over: an old Speed of 3 would lead to Walk and an
  // old Win trigger to Win.
  animator->Tick(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, Clip_KeysAreRelativeToBindPoseAndLoop) {
  UseController(kController);
  animator->SetFloat(kSpeed, 1.0f);
  animator->Tick(0.0f);
  ASSERT_EQ(animator->CurrentStateName(), "Walk");
  // Halfway between the keys at 0 s and 0.5 s, so y is halfway from 0 to 1.
  animator->Tick(0.25f);
  EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-5f);
  // The clip's time is now 1.25 s, which wraps at its length of 1 s to 0.25 s. The clip doesn't
  // mention "loop", so looping is the default.
  animator->Tick(1.0f);  // one loop later: same pose
  EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(BodyPosition().x, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, Clip_SineScaleMultipliesBindScale) {
  // Set before the controller is given, so that the scale of 2 belongs to the bind pose that the
  // clip multiplies.
  flipper->GetTransform().SetLocalScale({2, 2, 2});
  UseController(kController);
  animator->SetTrigger("Win");
  animator->Tick(0.0f);
  animator->Tick(0.25f);  // a quarter period: sin = 1
  // The factor is the neutral 1 plus the amplitude 0.5 times sin = 1, so 1.5, and the bind scale
  // of 2 makes it 3.
  EXPECT_NEAR(flipper->GetTransform().GetLocalScale().y, 2.0f * 1.5f, 1e-4f);
  EXPECT_NEAR(flipper->GetTransform().GetLocalScale().x, 2.0f, 1e-4f);  // offset defaults to the neutral 1
}

TEST_F(AnimatorTest, Transition_BlendsLinearlyOverItsDuration) {
  // There is no "defaultState" here, so the animator starts in the first state listed, Rest. The
  // clip has a single key and so holds y at 4, which leaves the blend as the one thing that moves
  // Body.
  UseController(R"({
    "clips": { "Up": { "channels": [ { "path": "Body", "property": "position",
                                       "keys": [ { "time": 0, "value": [0, 4, 0] } ] } ] } },
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "states": [ { "name": "Rest" }, { "name": "High", "clip": "Up" } ],
    "transitions": [ { "from": "Rest", "to": "High", "duration": 0.5, "conditions": [ { "parameter": "Go" } ] } ]
  })");
  animator->SetTrigger("Go");
  // Starts the blend at weight 0: the transition is running but the pose is still that of Rest.
  animator->Tick(0.0f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(BodyPosition().y, 0.0f, 1e-5f);
  // 0.25 of 0.5 s gives a weight of one half, so y is halfway between the 0 of Rest and the 4 of
  // High.
  animator->Tick(0.25f);
  EXPECT_NEAR(BodyPosition().y, 2.0f, 1e-5f);
  animator->Tick(0.25f);
  // The blend has used its whole 0.5 s, so the transition is over and High alone sets the pose.
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(BodyPosition().y, 4.0f, 1e-5f);
}

TEST_F(AnimatorTest, Update_AdvancesOnScaledGameTime) {
  UseController(kController);
  animator->SetFloat(kSpeed, 1.0f);
  // Here the scene's frames advance the animator, not direct calls to Tick. The frame that enters
  // Walk doesn't count towards its time, which leaves 29 of the 30.
  scene.StepFrames(30, 1.0f / 60.0f);
  EXPECT_NEAR(animator->CurrentStateTime(), 29.0f / 60.0f, 1e-4f);  // entered Walk in the first frame
  // At a time scale of 0 the ten frames still run but add no game time, so the state's time must
  // not move.
  scene.GetTimeSettings().timeScale = 0.0f;
  scene.StepFrames(10, 1.0f / 60.0f);
  EXPECT_NEAR(animator->CurrentStateTime(), 29.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, MissingChildPath_WarnsOnceAndOtherChannelsStillPlay) {
  // Renamed before the controller is given, so the path "Body/Flipper" finds no object while
  // "Body" still does.
  flipper->SetName("Elsewhere");
  UseController(kController);
  animator->SetTrigger(kJump);
  animator->Tick(0.0f);
  animator->Tick(0.2f);
  // Half of the 0.4 s hop gives half of its height of 2, so the missing flipper didn't stop the
  // other channel.
  EXPECT_NEAR(BodyPosition().y, 1.0f, 1e-5f);
  const auto warnings = scene.GetLog().Messages(LogLevel::Warning);
  // Two ticks went through the hop with its missing object, yet the warning came once and not per
  // tick.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Body/Flipper"), std::string::npos);
}

TEST_F(AnimatorTest, UnknownParameter_IsIgnoredWithOneWarning) {
  UseController(kController);
  animator->SetFloat("Sped", 1.0f);
  animator->SetFloat("Sped", 2.0f);
  animator->SetTrigger(kSpeed);  // a float, not a trigger
  // Three calls give two warnings: one for "Sped", which isn't repeated on its second use, and one
  // for using a float as a trigger.
  EXPECT_EQ(scene.GetLog().Messages(LogLevel::Warning).size(), 2u);
  animator->Tick(0.1f);
  // The misspelt values didn't reach Speed, which is still 0, so the walk condition fails.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

struct BadController {
  const char* json;
  // A piece of text that the error must contain, such as the path of the wrong field; the rest of
  // the wording is free to change.
  const char* field;
};

class BadControllerTest : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllerTest, ReportsFileAndFieldOnceAndAnimatorDoesNothing) {
  // Written to a real file, so that LoadController is tested from opening the file to reporting
  // its name.
  const auto dir = std::filesystem::temp_directory_path() / "animator_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "bad_controller.json";
  {
    // The inner scope closes the stream, which puts the text on disk before the controller is
    // loaded.
    std::ofstream out(file);
    out << GetParam().json;
  }
  EXPECT_FALSE(animator->LoadController(file));
  // Removed before the checks, because a failed ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(file);

  const auto errors = scene.GetLog().Messages(LogLevel::Error);
  // A bad file gives one error in total, so loading has to stop at the first problem it reports.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad_controller.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().field), std::string::npos) << errors[0];

  // With no controller loaded, these calls must do nothing: the state name is empty and Body keeps
  // its bind position of (1, 0, 0).
  animator->SetTrigger(kJump);
  animator->Tick(1.0f);
  animator->Rebind();
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_EQ(BodyPosition(), vec3(1, 0, 0));
}

// The texts are kept small so that the expected field is what stops the load. A transition needs a
// condition or an exit time, a float condition needs a limit to compare with, and key times must
// rise, so 0.5 after 1 is refused at keys[1]. Names are case-sensitive: "exittime" is an unknown
// key.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadControllerTest,
    ::testing::Values(
        BadController{R"({ "states": [ { "name": "A" } )", "not valid JSON"},
        // Numbers too large for a double are a library error of their own kind (issue 14).
        BadController{"1e400", "1e400"}, BadController{R"({ "states": [ { "name": "A", "speed": 1e999 } ] })", "1e999"},
        BadController{R"({ "parameters": [] })", "states: missing"},
        BadController{R"({ "states": [] })", "states: must not be empty"},
        BadController{R"({ "states": [ { "name": "A", "clip": "Nope" } ] })", "states[0].clip"},
        BadController{R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "defaultState"},
        BadController{R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ] })",
                      "transitions[0]: needs"},
        BadController{R"({ "states": [ { "name": "A" } ],
                           "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "X" } ] } ] })",
                      "transitions[0].conditions[0].parameter"},
        BadController{R"({ "parameters": [ { "name": "S", "type": "float" } ], "states": [ { "name": "A" } ],
                           "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "S" } ] } ] })",
                      "transitions[0].conditions[0]: a float condition"},
        BadController{R"({ "parameters": [ { "name": "S", "type": "bool" } ], "states": [ { "name": "A" } ] })",
                      "parameters[0].type"},
        BadController{R"({ "clips": { "C": { "channels": [ { "path": "B", "property": "colour",
                           "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ] } }, "states": [ { "name": "A" } ] })",
                      "clips.C.channels[0].property"},
        BadController{R"({ "clips": { "C": { "channels": [ { "path": "B", "property": "scale",
                           "keys": [ { "time": 0, "value": [0, 0] } ] } ] } }, "states": [ { "name": "A" } ] })",
                      "clips.C.channels[0].keys[0].value"},
        BadController{R"({ "clips": { "C": { "channels": [ { "path": "B", "property": "scale",
                           "keys": [ { "time": 1, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 0] } ] } ] } },
                           "states": [ { "name": "A" } ] })",
                      "clips.C.channels[0].keys[1].time"},
        BadController{R"({ "clips": { "C": { "duration": 0 } }, "states": [ { "name": "A" } ] })", "clips.C.duration"},
        BadController{R"({ "states": [ { "name": "A", "exittime": 1 } ] })", "states[0].exittime: unknown key"}));

TEST(AnimatorFiles, MissingFileIsReportedWithItsPath) {
  Scene scene;
  scene.GetLog().SetCapture(true);
  scene.GetLog().SetEcho(false);
  // Failure shows in two ways, a null controller for the caller and one error with the path for
  // the log.
  EXPECT_EQ(AnimatorControllerLoader::Load(scene.GetContent(), "animators/no_such_controller.json", scene.GetLog()),
            nullptr);
  const auto errors = scene.GetLog().Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no_such_controller.json"), std::string::npos);
}

TEST(AnimatorFiles, EveryShippedControllerLoadsWithoutErrors) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(AnimatorControllerLoader::Resolve(ContentRoot(), "animators"))) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    // A new scene for each file gives it an empty log, so a message can't be blamed on the wrong
    // controller.
    Scene scene;
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    EXPECT_NE(AnimatorControllerLoader::Load(scene.GetContent(), entry.path(), scene.GetLog()), nullptr)
        << entry.path();
    // The text after << is evaluated only when the check fails, that is when there is a message,
    // so front() isn't called on an empty list.
    EXPECT_TRUE(scene.GetLog().Captured().empty()) << scene.GetLog().Captured().front().message;
  }
  // Without this, a folder with no controllers in it would pass the test without checking
  // anything.
  EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace engine
