#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/hud/LevelColors.h"

// Tints the snowy ground with a colour picked at random from the level colours
// before its first frame, and gives the (shared) ground material its colour back
// when destroyed.
class ViewManager : public engine::Component {
 public:
  // The ground's shared material and the colour choices (set in the scene).
  void SetGround(std::shared_ptr<engine::Material> ground, std::vector<LevelColors> colors) {
    _ground = std::move(ground);
    _colors = std::move(colors);
  }

  void Start() override;
  void OnDestroy() override;

  // Gives the ground one of the colours at random.
  void SetColors();

 private:
  std::shared_ptr<engine::Material> _ground;
  std::vector<LevelColors> _colors;
  engine::vec4 _initialColor{1.0f};
  bool _hasInitialColor = false;
};
