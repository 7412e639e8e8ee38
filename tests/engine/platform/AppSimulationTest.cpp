/*
 * Runs simulated app sessions and watches them from inside, through probe components that the
 * setup callback places in the scene. Each probe writes through a pointer to a local of the test,
 * so the results can be read once App::Run has returned. One test checks which graphics device is
 * current during the frames, the other which frame times the scene sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Seen {
  int frames = 0;
  // Starts true and is only ever cleared, so one bad frame stays on record; it means something
  // only together with a nonzero frame count.
  bool cpuOnly = true;
};

// Records, every frame, whether the CPU device (and no GL context) is current.
class DeviceProbe : public Component {
 public:
  void Update() override {
    ++seen->frames;
    if (!CpuGraphicsDevice::Current() || GraphicsDevice::CurrentContext()) seen->cpuOnly = false;
  }
  Seen* seen = nullptr;
};

// Records every frame's length.
class DeltaProbe : public Component {
 public:
  void Update() override { deltas->push_back(GetScene().GetTime().unscaledDeltaTime); }
  std::vector<float>* deltas = nullptr;
};

TEST(AppSimulation, RunsItsFramesOnTheCpuDeviceWithoutGlOrRenderer) {
  AppOptions options;
  std::string error;
  const char* argv[] = {"penguin-race", "--simulate", "--frames", "30", "--preferences", "/dev/null"};
  ASSERT_TRUE(AppOptions::Parse(6, argv, options, error)) << error;
  ASSERT_TRUE(options.simulate);
  Seen seen;
  // Starts true so that false proves the setup callback ran and found no renderer.
  bool renderer = true;
  const int code = App::Run(
      options,
      [&](Scene& scene) {
        scene.GetLog().SetEcho(false);
        renderer = scene.FindSystem<ForwardRenderer>() != nullptr;
        scene.CreateObject("Probe").AddComponent<DeviceProbe>().seen = &seen;
      },
      "test");
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(renderer);
  EXPECT_EQ(seen.frames, 30);
  EXPECT_TRUE(seen.cpuOnly);
  EXPECT_EQ(CpuGraphicsDevice::Current(), nullptr);
}

TEST(AppSimulation, StepsTheGivenFrameTimesInsteadOfSixtiethsOfASecond) {
  AppOptions options;
  options.simulate = true;
  options.frames = 4;
  options.preferencesPath = "/dev/null";
  const std::vector<float> given = {0.05f, 0.01f, 1.0f / 30.0f, 0.1f};
  // The modulo below keeps the index in range even if more than four times are asked for.
  std::size_t next = 0;
  std::vector<float> deltas;
  const int code = App::Run(
      options,
      [&](Scene& scene) {
        scene.GetLog().SetEcho(false);
        scene.CreateObject("Probe").AddComponent<DeltaProbe>().deltas = &deltas;
      },
      "test", [&] { return given[next++ % given.size()]; });
  EXPECT_EQ(code, 0);
  // Exact equality: four frames, in order, with no length clamped, rounded or replaced.
  EXPECT_EQ(deltas, given);
}

}  // namespace
}  // namespace engine
