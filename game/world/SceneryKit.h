#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Model;
}

// The small kit of scenery that levels place, merged from its model files
// (SceneryLibrary) into shared meshes, so a stretch of road draws all its scenery
// as one mesh and all their contact shadows as another. A kit model's root nodes
// are variants of its piece; every mesh below a root is part of the piece, except
// nodes named "Shadow", which are its soft contact shadows. A piece stands on the
// origin of its pose, upright along +y, facing +z; sizes are world units at scale 1.
class SceneryKit {
 public:
  // Whether a level may place `kind`: "pine" (medium), "pine_small", "pine_tall",
  // "rock", "mound", "flag" or "fence" (a 4-unit run of rail along +z).
  static bool IsKind(const std::string& kind);
  // The kinds, listed for messages.
  static const char* Kinds() { return "pine, pine_small, pine_tall, rock, mound, flag, fence"; }

  // Appends one variant of `piece`, picked by the pose's position (equal placements
  // look alike, others differ), at `pose` and `scale`; its shadows lie across
  // `groundUp` (the ground's normal in the space the pose maps into; zero: the
  // pose's own up), so on a slope they follow the snow.
  static void Add(const engine::Model& piece, const glm::mat4& pose, float scale, engine::Mesh& models,
                  engine::Mesh& shadows, engine::vec3 groundUp = engine::vec3(0.0f));
  // Appends the variant whose root is node `root` of `piece` (see Add).
  static void AddRoot(const engine::Model& piece, int root, const glm::mat4& pose, engine::Mesh& models,
                      engine::Mesh& shadows, engine::vec3 groundUp = engine::vec3(0.0f));
  // A gate over the road `width` wide (between the posts' centres) and `height` high
  // at its banner, fitted from the gate model's own size: its "PostLeft" and
  // "PostRight" move apart and stretch up, its "Banner" rises and widens.
  static void AddGate(const engine::Model& gate, const glm::mat4& pose, float width, float height, engine::Mesh& models,
                      engine::Mesh& shadows);
  // The box round a piece's meshes at scale 1 (its shadows left out), from its nodes' own poses.
  static engine::Bounds PieceBounds(const engine::Model& piece);
  // A soft shadow `radiusX` by `radiusZ` on the ground at `pose`, `darkness` 0..1.
  static void AddShadow(engine::Mesh& shadows, const glm::mat4& pose, float radiusX, float radiusZ, float darkness);
};
