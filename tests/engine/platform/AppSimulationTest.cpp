#include <gtest/gtest.h>

#include <string>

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

TEST(AppSimulation, RunsItsFramesOnTheCpuDeviceWithoutGlOrRenderer) {
  AppOptions options;
  std::string error;
  const char* argv[] = {"penguin-race", "--simulate", "--frames", "30", "--preferences", "/dev/null"};
  ASSERT_TRUE(AppOptions::Parse(6, argv, options, error)) << error;
  ASSERT_TRUE(options.simulate);
  Seen seen;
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

}  // namespace
}  // namespace engine
