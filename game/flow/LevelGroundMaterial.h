#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/SceneSystem.h"

// The snow fields' material, one per scene and shared by every level instance, so a
// tint given to it (the level colours) holds for every level of the run.
class LevelGroundMaterial : public engine::SceneSystem {
 public:
  // The authored snow colour.
  static constexpr engine::vec4 DefaultColor{0.86f, 0.9f, 0.97f, 1.0f};
  // The authored tint of the sides turned away from the sun.
  static constexpr engine::vec4 DefaultShadowColor{0.62f, 0.74f, 0.93f, 1.0f};

  explicit LevelGroundMaterial(engine::Scene& scene) : engine::SceneSystem(scene) {}

  // The scene's shared snow material, made from the "Snow" shader on first use.
  const std::shared_ptr<engine::Material>& Get();

 private:
  std::shared_ptr<engine::Material> _material;
};
