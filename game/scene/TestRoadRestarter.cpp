/*
 * Watches how far along the road the penguin is and, after an unbroken wait at the end, resets it
 * and the road's textures. Setup must supply the road and penguin first; until then updates do
 * nothing.
 */
#include "game/scene/TestRoadRestarter.h"

#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/penguin/PenguinFactory.h"
#include "game/scene/TestRoadScene.h"

using engine::vec3;

void TestRoadRestarter::Setup(engine::Ref<engine::Spline> road, engine::Ref<RoadMeshPlacer> roadMeshes,
                              const PenguinParts& penguin) {
  _road = road;
  _roadMeshes = roadMeshes;
  _penguin = penguin;
}

void TestRoadRestarter::PlaceAtStart(const engine::Spline& road, const PenguinParts& penguin) {
  const engine::SplineSample start = road.Evaluate(TestRoadScene::StartPercent);
  // Raised along the road's up so that the feet, not the root, touch the surface.
  const vec3 position = start.position + start.up * PenguinFactory::FeetDepth;
  const engine::quat rotation = engine::Math::LookRotation(start.forward, start.up);
  penguin.root->GetTransform().SetPositionAndRotation(position, rotation);
  // The body keeps its own pose and speed, so moving the transform alone would leave the old
  // motion running.
  if (engine::RigidBody* body = penguin.body.Get()) {
    body->SetPosition(position);
    body->SetRotation(rotation);
    body->SetVelocity(vec3(0.0f));
    body->SetAngularVelocity(vec3(0.0f));
  }
}

void TestRoadRestarter::Update() {
  if (!_road || !_penguin.root) return;
  const double percent = _road->Project(_penguin.root->GetTransform().GetPosition(), 0.0, 1.0).percent;
  // Dropping below the end sets the timer back to zero, so separate short visits do not add up.
  _atEndFor = percent >= EndPercent ? _atEndFor + GetScene().GetTime().deltaTime : 0.0f;
  if (_atEndFor < WaitAtEnd) return;
  _atEndFor = 0.0f;
  PlaceAtStart(*_road, _penguin);
  if (Jumper* jumper = _penguin.jumper.Get()) jumper->Reset();
  if (RoadMeshPlacer* roadMeshes = _roadMeshes.Get()) roadMeshes->LoadLevelTextures();
}
