#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// What the developer panel shows of one racer, read from the penguin's components.
struct RacerRow {
  std::string name;
  // Position along the road, 0..1.
  float roadPercent = 0.0f;
  // Length of the body's velocity, world units per second.
  float speed = 0.0f;
  // "ice" or "snow".
  std::string surface;
  // Which of the penguin's tuning sets is in use ("before race", "in race", "finished"), or "-"
  // where the penguin has no race character (the test road).
  std::string tuning = "-";
  // The jumper's state (Walking, Jump, Jumping, Sliding, GetHit).
  std::string jumper;
  // "stunned", "-" otherwise.
  std::string stun = "-";

  // One row per active penguin of the scene, in creation order.
  static std::vector<RacerRow> Collect(engine::Scene& scene);
};
