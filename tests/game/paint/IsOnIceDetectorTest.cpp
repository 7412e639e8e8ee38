#include "game/paint/IsOnIceDetector.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "game/paint/Paintable.h"

namespace {

// The detector names the segment under the latest ground hit, also when it hits
// one collider for many steps and that segment's paintable goes away in between.
TEST(IsOnIceDetector, NamesThePaintableOfTheColliderHitLast) {
  engine::Scene scene;
  scene.GetLog().SetEcho(false);
  engine::SceneObject& first = scene.CreateObject("Segment 1");
  engine::SceneObject& second = scene.CreateObject("Segment 2");
  engine::SceneObject& rock = scene.CreateObject("Rock");
  auto* firstCollider = &first.AddComponent<engine::BoxCollider>();
  auto* secondCollider = &second.AddComponent<engine::BoxCollider>();
  auto* rockCollider = &rock.AddComponent<engine::BoxCollider>();
  Paintable* firstSegment = &first.AddComponent<Paintable>();
  Paintable* secondSegment = &second.AddComponent<Paintable>();
  auto& detector = scene.CreateObject("Detector").AddComponent<IsOnIceDetector>();
  scene.Start();

  auto detect = [&](engine::Collider* collider) {
    engine::RaycastHit hit;
    hit.collider = collider;
    detector.Detect(hit);
    return detector.GetPaintable();
  };
  EXPECT_EQ(detect(firstCollider), firstSegment);
  EXPECT_EQ(detect(firstCollider), firstSegment);
  EXPECT_EQ(detect(secondCollider), secondSegment);
  EXPECT_EQ(detect(rockCollider), nullptr);
  EXPECT_EQ(detect(nullptr), nullptr);
  EXPECT_EQ(detect(secondCollider), secondSegment);
  // Gone at once, though freed only at the end of the frame.
  scene.Destroy(*secondSegment);
  EXPECT_EQ(detect(secondCollider), nullptr);
  // A paintable added later is found on the next hit.
  Paintable* replacement = &second.AddComponent<Paintable>();
  EXPECT_EQ(detect(secondCollider), replacement);
  EXPECT_EQ(detect(firstCollider), firstSegment);
}

}  // namespace
