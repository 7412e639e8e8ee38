#include <cstdio>
#include <string>

#include "app/DemoScene.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "game/scene/TestRoadScene.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), engine::AppOptions::Usage(argv[0]).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("Penguin Race: a one-finger penguin racing game.\n%s", engine::AppOptions::Usage(argv[0]).c_str());
    std::printf(
        "  --test-road                one penguin on the test road (the default)\n"
        "  --demo                     the static demo scene instead\n");
    return 0;
  }
  // The playable slice is the default: one penguin on the test road (--test-road
  // says so explicitly); --demo shows the static demo scene instead. Headless, a
  // scripted finger plays the road.
  bool demo = false;
  std::erase_if(options.extra, [&demo](const std::string& argument) {
    if (argument == "--test-road") return true;
    if (argument != "--demo") return false;
    demo = true;
    return true;
  });
  const bool scriptedFinger = options.headless || !engine::App::HasDisplay();

  for (const std::string& unknown : options.extra)
    std::fprintf(stderr, "warning: unknown option %s\n", unknown.c_str());
  std::printf("Penguin Race: a one-finger penguin racing game (%s)\n",
              options.headless || !engine::App::HasDisplay() ? "headless" : "window");
  // The scene to play; the race scene takes the test road's place once it exists.
  engine::App::SceneBuilder build = [scriptedFinger](engine::Scene& scene) {
    TestRoadScene::Options testRoadOptions;
    testRoadOptions.scriptedPointer = scriptedFinger;
    TestRoadScene::Build(scene, testRoadOptions);
  };
  if (demo) build = BuildDemoScene;
  return engine::App::Run(options, build, "Penguin Race");
}
