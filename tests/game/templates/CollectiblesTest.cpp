/*
 * Follows a collected coin from the world to its HUD counter, and checks the counter's text and
 * its scale pop. Collecting a coin disables its collider, attaches it to the camera and flies it
 * toward the icon, then raises the finished event and destroys the coin. The fixture wires the
 * projector, counter group, icon and label that this path needs. Tests create coins before
 * starting the scene. Other cases break the path by destroying the coin or the camera, or by
 * asking for a score type that has no counter.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/templates/CameraProjector.h"
#include "game/templates/CollectibleHUDCollector.h"
#include "game/templates/ScoreGroupUIController.h"
#include "game/templates/ScoreUIController.h"

namespace {

using engine::vec2;
using engine::vec3;

// A camera with its projector, a HUD with one coin counter (icon at the top-left),
// and coins to collect in front of the camera.
class CollectiblesTest : public ::testing::Test {
 protected:
  CollectiblesTest() {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    scene.CreateObject("Projector").AddComponent<CameraProjector>().SetCamera(camera);

    engine::SceneObject& canvas = scene.CreateObject("HUD");
    canvas.AddComponent<engine::Canvas>();
    group = &canvas.AddComponent<ScoreGroupUIController>();
    engine::SceneObject& counterObject = scene.CreateObject("Coins", &canvas.GetTransform());
    counterObject.AddComponent<engine::RectTransform>();
    counter = &counterObject.AddComponent<ScoreUIController>();
    engine::SceneObject& icon = scene.CreateObject("Icon", &counterObject.GetTransform());
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    // Anchored to the top-left corner with y pointing up, so (100, -100) lies right of and below
    // that corner.
    iconRect.SetAnchors(vec2(0.0f, 1.0f), vec2(0.0f, 1.0f));
    iconRect.SetAnchoredPosition(vec2(100.0f, -100.0f));
    icon.AddComponent<engine::Image>();
    engine::SceneObject& text = scene.CreateObject("Text", &counterObject.GetTransform());
    text.AddComponent<engine::RectTransform>();
    label = &text.AddComponent<engine::TextLabel>();
    counter->SetImageTransform(&icon);
    counter->SetScoreText(label);
    // Runs once the counter is complete. The group gathers its counters here, and later lookups by
    // type go through it.
    group->CollectScoreUIControllers();
  }

  CollectibleHUDCollector& Coin(vec3 position) {
    engine::SceneObject& coin = scene.CreateObject("Coin");
    coin.GetTransform().SetPosition(position);
    auto& collider = coin.AddComponent<engine::SphereCollider>();
    collider.isTrigger = true;
    auto& collector = coin.AddComponent<CollectibleHUDCollector>();
    collector.SetCollider(&collider);
    collector.SetNewScale(vec3(0.1f));
    return collector;
  }
  // Each frame lasts 0.05 s, so 20 frames make a second.
  void Frames(int count) { scene.StepFrames(count, 0.05f); }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  ScoreGroupUIController* group = nullptr;
  ScoreUIController* counter = nullptr;
  engine::TextLabel* label = nullptr;
};

TEST_F(CollectiblesTest, ACollectedCoinFliesIntoItsIconAndCountsOnce) {
  CollectibleHUDCollector& coin = Coin(vec3(0.0f, 0.0f, 10.0f));
  // This reference turns false when the coin is destroyed, which the plain reference `coin` can't
  // show.
  engine::Ref<engine::SceneObject> coinObject(&coin.GetSceneObject());
  scene.Start();
  Frames(1);
  int finished = 0;
  vec3 arrival(0.0f);
  coin.CollectedFinishedEvent.Subscribe([&] {
    ++finished;
    // The position is taken inside the event, while the coin still exists.
    arrival = camera->WorldToScreenPoint(coin.GetTransform().GetPosition());
    group->SetScoreText(ScoreType::Coin, std::to_string(finished));
  });
  coin.Collect();
  // The second call must do nothing, or the event count and the label would go beyond 1.
  coin.Collect();
  EXPECT_FALSE(coin.GetComponent<engine::Collider>()->IsEnabled());
  EXPECT_EQ(coin.GetTransform().GetParent(), &camera->GetTransform());
  EXPECT_NEAR(coin.GetTransform().GetPosition().z, 10.0f, 1e-4f);  // the world pose is kept
  // Because the coin is now a child of the camera, it moves along and its flight still ends at the
  // icon.
  camera->GetTransform().SetPosition(vec3(5.0f, 0.0f, 0.0f));      // the camera moving on meanwhile
  // The flight is still running after 0.45 s and must be over by 0.6 s.
  Frames(9);
  EXPECT_EQ(finished, 0);
  Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(coinObject);
  const vec2 icon = group->GetScoreTransform(ScoreType::Coin)
                        ->GetSceneObject()
                        .GetComponent<engine::RectTransform>()
                        ->GetScreenPosition();
  EXPECT_NEAR(arrival.x, icon.x, 0.5f);
  EXPECT_NEAR(arrival.y, icon.y, 0.5f);
  // The z of a screen point is the distance from the camera, so the flight ends 1 unit in front of
  // it.
  EXPECT_NEAR(arrival.z, 1.0f, 1e-3f);
  EXPECT_EQ(label->GetText(), "1");
}

TEST_F(CollectiblesTest, ACoinDestroyedInFlightLeavesNothingBehind) {
  CollectibleHUDCollector& coin = Coin(vec3(0.0f, 0.0f, 10.0f));
  scene.Start();
  Frames(1);
  int finished = 0;
  coin.CollectedFinishedEvent.Subscribe([&] { ++finished; });
  coin.Collect();
  Frames(3);
  scene.Destroy(coin.GetSceneObject());
  // One second is longer than a whole flight, so a tween that outlived its coin would have raised
  // the event by now.
  Frames(20);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(scene.GetSystem<engine::TweenSystem>().ActiveCount(), 0);
}

TEST_F(CollectiblesTest, WithoutACameraTheCoinFinishesAtOnce) {
  // The camera goes before the coin is created, so there is no screen position to fly to.
  scene.Destroy(camera->GetSceneObject());
  CollectibleHUDCollector& coin = Coin(vec3(0.0f, 0.0f, 10.0f));
  engine::Ref<engine::SceneObject> coinObject(&coin.GetSceneObject());
  scene.Start();
  Frames(1);
  int finished = 0;
  coin.CollectedFinishedEvent.Subscribe([&] { ++finished; });
  coin.Collect();
  // The event is raised inside Collect, before any frame runs. The coin itself is only checked for
  // removal after the next frame.
  EXPECT_EQ(finished, 1);
  Frames(1);
  EXPECT_FALSE(coinObject);
}

TEST_F(CollectiblesTest, ASecondTextWithinThePopRestartsItFromScaleOne) {
  scene.Start();
  engine::Transform& text = label->GetTransform();
  counter->SetText("1");
  Frames(2);  // rising
  const float rising = text.GetLocalScale().x;
  EXPECT_GT(rising, 1.0f);
  counter->SetText("2");
  // The scale returns to one within the call, so the new pop doesn't start from the enlarged size.
  EXPECT_EQ(text.GetLocalScale(), vec3(1.0f));
  EXPECT_EQ(label->GetText(), "2");
  Frames(2);
  EXPECT_NEAR(text.GetLocalScale().x, rising, 1e-4f);  // the same rise again, not stacked
  Frames(10);
  EXPECT_NEAR(text.GetLocalScale().x, 1.0f, 1e-4f);  // up and back down
}

TEST_F(CollectiblesTest, ATypeWithoutACounterChangesNothing) {
  scene.Start();
  // Set directly on the label, so any write through the group would show as a change.
  label->SetText("7");
  group->SetScoreText(ScoreType::Gem, "99");
  EXPECT_EQ(label->GetText(), "7");
  EXPECT_EQ(group->GetScoreTransform(ScoreType::Gem), nullptr);
  EXPECT_EQ(ScoreGroupUIController::Instance(scene), group);
  ASSERT_EQ(group->GetScoreUIControllers().size(), 1u);
}

}  // namespace
