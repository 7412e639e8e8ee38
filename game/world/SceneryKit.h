#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

// The small kit of scenery that levels place, as low-poly vertex-coloured models
// and their soft contact shadows. Pieces are appended to shared meshes, so a level
// draws all its scenery as one mesh and all their shadows as another. A piece stands
// on the origin of its pose, upright along +y, facing +z; sizes are world units at
// scale 1.
class SceneryKit {
 public:
  // Whether a level may place `kind`: "pine" (medium), "pine_small", "pine_tall",
  // "rock", "mound", "flag" or "fence" (a 4-unit run of rail along +z).
  static bool IsKind(const std::string& kind);
  // The kinds, listed for messages.
  static const char* Kinds() { return "pine, pine_small, pine_tall, rock, mound, flag, fence"; }

  // Appends a piece of `kind` (an unknown kind adds a snow mound) at `pose` and
  // `scale`; its shadow lies across `groundUp` (the ground's normal in the space the
  // pose maps into; zero: the pose's own up), so on a slope it follows the snow.
  static void Add(const std::string& kind, const glm::mat4& pose, float scale, engine::Mesh& models,
                  engine::Mesh& shadows, engine::vec3 groundUp = engine::vec3(0.0f));
  // A gate over the road `width` wide (between the posts' centres) and `height` high
  // at its banner: the finish arch (a chequered banner) or the start gate (striped).
  static void AddGate(const glm::mat4& pose, float width, float height, bool finish, engine::Mesh& models,
                      engine::Mesh& shadows);
  // A soft shadow `radiusX` by `radiusZ` on the ground at `pose`, `darkness` 0..1.
  static void AddShadow(engine::Mesh& shadows, const glm::mat4& pose, float radiusX, float radiusZ, float darkness);

 private:
  static void AddPine(engine::Mesh& mesh, float height, int seed);
  static void AddRock(engine::Mesh& mesh, int seed);
  static void AddFlag(engine::Mesh& mesh, engine::vec4 color);
  static void AddFence(engine::Mesh& mesh);
};
