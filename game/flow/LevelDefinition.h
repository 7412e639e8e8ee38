#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/spline/SplinePoint.h"

namespace engine {
class Texture2D;
}

// A place in a level given along its road: the spline percent (0..1), the distance
// to the right of the centre line and the height above it, world units.
struct RoadPlacement {
  double at = 0.0;
  float offset = 0.0f;
  float height = 0.0f;
};

// A box-shaped object of a level (an obstacle or a snow-ground bank), turned with the road.
struct LevelBox {
  RoadPlacement place;
  // Size across, up and along the road, world units.
  engine::vec3 size{1.0f};
  // "box" or "rock" (the scenery kit's rock fitted over the same box collider).
  std::string look = "box";
};

// A piece of scenery: no collider, only looks ("pine", "rock", "flag", "mound").
struct LevelScenery {
  std::string kind;
  RoadPlacement place;
  float scale = 1.0f;
};

// Everything a level file says, checked: the road spline, its segments and their
// mask textures, the finish, the start positions and what stands along the road.
struct LevelDefinition {
  // The level file, relative to the content root, and its display name.
  std::string file;
  std::string name;
  std::vector<engine::SplinePoint> points;
  // Road segment mesh: width across, length of a mesh row and columns across, world units.
  float roadWidth = 12.0f;
  float rowLength = 2.0f;
  int columns = 4;
  // Number of road segments, each with its own paint mask.
  int segments = 4;
  // One level mask texture per segment, in segment order (files relative to the content root).
  std::vector<std::string> maskFiles;
  std::vector<std::shared_ptr<engine::Texture2D>> masks;
  RoadPlacement finish{0.9, 0.0f, 0.0f};
  // Finish trigger size across, up and along the road.
  engine::vec3 finishSize{16.0f, 6.0f, 2.0f};
  // Start positions: entry 0 for the player, then one per bot.
  std::vector<RoadPlacement> starts;
  std::vector<LevelBox> obstacles;
  std::vector<LevelBox> snowGround;
  std::vector<LevelScenery> scenery;
  // The penguin tuning set (a file name in penguins/, without ".json") the bots race
  // with on this level; empty: the game's usual bot set.
  std::string botTuning;
};
