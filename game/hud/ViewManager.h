#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/hud/LevelColors.h"

// Tints the snowy ground with a colour picked at random from the level colours
// before its first frame, and gives the (shared) ground material its colour back
// when destroyed. Given the sky's material too, the same pick tints the sky and the
// fog (the scene's render settings), which are put back likewise.
class ViewManager : public engine::Component {
 public:
  // The ground's shared material and the colour choices (set in the scene).
  void SetGround(std::shared_ptr<engine::Material> ground, std::vector<LevelColors> colors) {
    _ground = std::move(ground);
    _colors = std::move(colors);
  }
  // The sky dome's material: its zenith colour and the fog follow the picked colours.
  void SetSky(std::shared_ptr<engine::Material> sky) { _sky = std::move(sky); }

  void Start() override;
  void OnDestroy() override;

  // Gives the ground one of the colours at random.
  void SetColors();

 private:
  // A material colour as it was before this component changed it.
  struct Saved {
    engine::vec4 color{0.0f};
    bool changed = false;
  };

  // Sets `material`'s colour `id` to `color` when the colour's alpha is above 0 and
  // the material already has that colour, remembering the first value in `saved`.
  static void Tint(engine::Material* material, int id, engine::vec4 color, Saved& saved);

  std::shared_ptr<engine::Material> _ground;
  std::shared_ptr<engine::Material> _sky;
  std::vector<LevelColors> _colors;
  engine::vec4 _initialColor{1.0f};
  bool _hasInitialColor = false;
  Saved _initialShade;
  Saved _initialZenith;
  engine::vec3 _initialFog{0.0f};
  bool _fogChanged = false;
};
