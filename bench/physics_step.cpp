#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <new>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace {

using engine::vec3;

constexpr int kSegments = 40;
constexpr int kPenguins = 4;
constexpr float kSegmentLength = 10.0f;
constexpr float kRoadWidth = 12.0f;
constexpr float kSlope = 0.15f;  // drop per unit along the road
constexpr float kStep = 0.02f;

// Bullet allocates through its own hook (malloc by default); route it through operator
// new so the counter sees Bullet's allocations too.
void CountBulletAllocations() {
  btAlignedAllocSetCustom([](std::size_t size) { return ::operator new(size); },
                          [](void* memory) { ::operator delete(memory); });
}

// One road segment: a strip of quads across the road, going down along +z.
std::shared_ptr<engine::Mesh> SegmentMesh(int index) {
  constexpr int kRows = 8;
  constexpr int kColumns = 4;
  auto mesh = std::make_shared<engine::Mesh>();
  for (int row = 0; row <= kRows; ++row) {
    const float z = (index + row / static_cast<float>(kRows)) * kSegmentLength;
    for (int column = 0; column <= kColumns; ++column) {
      const float u = column / static_cast<float>(kColumns);
      mesh->positions.emplace_back((u - 0.5f) * kRoadWidth, -z * kSlope, z);
      mesh->uvs.emplace_back(u, row / static_cast<float>(kRows));
    }
  }
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto a = static_cast<std::uint32_t>(row * (kColumns + 1) + column);
      const std::uint32_t b = a + 1, c = a + kColumns + 1, d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
    }
  }
  return mesh;
}

struct RoadScene {
  engine::Scene scene;
  engine::RigidBody* penguins[kPenguins] = {};
  engine::RaycastHit hits[kPenguins][3];
};

void BuildRoad(RoadScene& road) {
  engine::Scene& scene = road.scene;
  scene.GetLog().SetEcho(false);
  scene.GetTimeSettings().fixedDeltaTime = kStep;
  for (int i = 0; i < kSegments; ++i) {
    engine::SceneObject& segment = scene.CreateObject("Segment");
    segment.SetLayer(engine::Layers::Ground);
    segment.AddComponent<engine::MeshCollider>().sharedMesh = SegmentMesh(i);
  }
  for (int i = 0; i < kPenguins; ++i) {
    engine::SceneObject& penguin = scene.CreateObject("Penguin");
    penguin.SetLayer(engine::Layers::Character);
    penguin.GetTransform().SetPosition(vec3((i - 1.5f) * 2.5f, 1.0f, 5.0f));
    engine::RigidBody& body = penguin.AddComponent<engine::RigidBody>();
    body.SetCenterOfMass(vec3(0.0f, -0.3f, 0.0f));
    // Upright balancing stands in as frozen rotation.
    body.SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
    engine::SceneObject& collider = scene.CreateObject("Collider", &penguin.GetTransform());
    collider.SetTag("Player");
    collider.SetLayer(engine::Layers::Character);
    auto& capsule = collider.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.4f;
    road.penguins[i] = &body;
  }
  scene.Start();
}

// One physics step: every penguin casts its three-hit suspension ray, pushes forward
// and is sent back to the top when it reaches the end of the road.
void PhysicsStep(RoadScene& road) {
  engine::PhysicsWorld& world = road.scene.GetSystem<engine::PhysicsWorld>();
  for (int i = 0; i < kPenguins; ++i) {
    engine::RigidBody& body = *road.penguins[i];
    const int count = world.Raycast(body.GetPosition(), vec3(0.0f, -1.0f, 0.0f), 3.0f, road.hits[i], 3,
                                    engine::Layers::Mask(engine::Layers::Ground));
    benchmark::DoNotOptimize(count);
    body.AddForce(vec3(0.0f, 0.0f, 4.0f), engine::ForceMode::Acceleration);
    if (body.GetVelocity().z > 15.0f) body.AddForce(vec3(0.0f, 0.0f, -1.0f), engine::ForceMode::VelocityChange);
    const vec3 position = body.GetPosition();
    if (position.z > (kSegments - 1) * kSegmentLength || position.y + position.z * kSlope < -5.0f) {
      body.SetPosition(vec3((i - 1.5f) * 2.5f, 1.0f, 5.0f));
      body.SetVelocity(vec3(0.0f));
    }
  }
  world.AdvancePhysics(kStep);
  world.DeliverPhysicsEvents();
}

void BM_PhysicsStepFourPenguinsOnRoad(benchmark::State& state) {
  CountBulletAllocations();
  RoadScene road;
  BuildRoad(road);
  // Warm up: first contacts create Bullet's algorithms and grow its buffers once;
  // a full lap also covers the jump back to the top.
  for (int i = 0; i < 3000; ++i) PhysicsStep(road);

  AllocationCounter::Scope allocations;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    PhysicsStep(road);
    ++steps;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(steps ? steps : 1);
  // Sanity: the penguins ride the road (on it, moving down) rather than fall through.
  const engine::RigidBody& first = *road.penguins[0];
  state.counters["height_above_road"] = first.GetPosition().y + first.GetPosition().z * kSlope;
  state.counters["speed"] = glm::length(first.GetVelocity());
}
BENCHMARK(BM_PhysicsStepFourPenguinsOnRoad);

// The three-hit cast alone, straight down onto the road.
void BM_ThreeHitCastOnRoad(benchmark::State& state) {
  CountBulletAllocations();
  RoadScene road;
  BuildRoad(road);
  PhysicsStep(road);
  engine::PhysicsWorld& world = road.scene.GetSystem<engine::PhysicsWorld>();
  engine::RaycastHit hits[3];
  AllocationCounter::Scope allocations;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.Raycast(vec3(0.5f, 2.0f, 155.0f), vec3(0.0f, -1.0f, 0.0f), 50.0f, hits, 3,
                                           engine::Layers::Mask(engine::Layers::Ground)));
  }
  state.counters["allocations_per_cast"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThreeHitCastOnRoad);

}  // namespace

BENCHMARK_MAIN();
