#include <cstdio>

#include "engine/scene/Scene.h"

int main() {
  engine::Scene scene;
  scene.Start();
  scene.StepFrames(1);
  std::printf("Penguin Race: a one-finger penguin racing game (engine ready, %d frame run)\n",
              scene.GetTime().frameCount);
  return 0;
}
