// Steady rendered frames of the race allocate nothing. This test program replaces
// the global operator new with a counting one (the only file that does), so every
// allocation through operator new in the program is seen: the game's, the engine's,
// the standard library's and Bullet's. Mesa allocates with malloc, which is not
// counted, and its shader compiler (the only part that would use operator new)
// runs only for new draw states, which a warmed-up race no longer meets: so all
// counted calls are taken as ours.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "DrawnRace.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "support/HeadlessGl.h"

namespace {

// Program-wide by nature: operator new has no object to count into.
constinit std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RenderedFrameAllocationTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return 180; }
  int ScreenHeight() const override { return 320; }
};

// The first level with the automatic player and three bots, drawn with HUD, name
// tags, trails, spray and the camera's effects: once the race is under way, 100
// frames make no heap allocation at all.
TEST_F(RenderedFrameAllocationTest, HundredSteadyRaceFramesAllocateNothing) {
  engine::Scene scene;
  const RaceScene::Built built = BuildDrawnFirstLevel(scene, ScreenWidth(), ScreenHeight());
  // Into the race: the start, the camera's swing, everyone sliding with trails.
  for (int i = 0; i < 300; ++i) {
    scene.Step(kFrame);
    context->Present();
  }
  ASSERT_TRUE(built.gameManager->IsGameStarted());
  const std::uint64_t before = allocations.load();
  for (int i = 0; i < 100; ++i) {
    scene.Step(kFrame);
    context->Present();
  }
  const std::uint64_t made = allocations.load() - before;
  EXPECT_TRUE(built.gameManager->IsGameStarted()) << "the race ended while measuring";
  EXPECT_EQ(made, 0u) << "heap allocations in 100 steady rendered frames";
}

}  // namespace
