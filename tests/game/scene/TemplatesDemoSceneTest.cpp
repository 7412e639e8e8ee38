#include "game/scene/TemplatesDemoScene.h"

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/scene/TemplatesDemoDirector.h"
#include "game/templates/JoystickControl.h"
#include "game/templates/MessageTooltip.h"
#include "game/templates/ShakeableTransform.h"

namespace {

using engine::vec3;

// The templates demo played headless (no renderer) by its scripted finger.
class TemplatesDemoSceneTest : public ::testing::Test {
 protected:
  TemplatesDemoSceneTest() {
    scene.GetScreen() = {540, 960};
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    TemplatesDemoScene::Options options;
    options.scriptedPointer = true;
    built = TemplatesDemoScene::Build(scene, options);
    scene.Start();
  }
  void Run(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f), 1.0f / 60.0f); }

  engine::Scene scene;
  TemplatesDemoScene::Built built;
};

TEST_F(TemplatesDemoSceneTest, TheScriptedFingerWalksThroughTheCoinsIntoTheCrates) {
  Run(1.0f);
  EXPECT_TRUE(built.joystick->HasMoved());
  // Greeted by the tooltip, typing.
  auto* message = scene.FindObject("Message")->GetComponent<engine::TextLabel>();
  Run(1.0f);
  EXPECT_FALSE(message->GetText().empty());
  // Walking ahead, the five coins of the line fly into the HUD and are counted once each.
  Run(3.0f);
  EXPECT_EQ(built.director->CoinCount(), 5);
  EXPECT_GT(built.character->GetPosition().z, 18.0f);
  // It ran into the crates: the camera shook, and the mood bubble shows.
  EXPECT_GE(built.director->BumpCount(), 1);
  EXPECT_TRUE(scene.FindObject("Emoji")->IsActiveSelf());
  Run(5.0f);
  EXPECT_LT(scene.FindObject("Main Camera")->GetComponent<ShakeableTransform>()->trauma, 1e-6f);
  EXPECT_FALSE(built.joystick->HasMoved());  // let go at the end
  EXPECT_TRUE(scene.GetLog().Messages(engine::LogLevel::Error).empty());
}

}  // namespace
