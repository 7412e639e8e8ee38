#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/hud/IProgressBar.h"
#include "game/hud/LevelProgressController.h"

// Front of the player's progress bar: forwards to the single-bar layout's bar when
// that bar is active at creation, else to the player's bar in the multiplayer group.
class MainPlayerProgressHandler : public engine::Component, public IProgressBar {
 public:
  // The two candidate bars (set in the scene).
  void SetControllers(engine::Ref<LevelProgressController> defaultController,
                      engine::Ref<LevelProgressController> multiplayerController) {
    _defaultProgressController = defaultController;
    _multiplayerProgressController = multiplayerController;
  }
  // The bar in use (chosen at creation).
  LevelProgressController* GetCurrentProgressController() const { return _currentProgressController.Get(); }

  // Picks the bar in use.
  void Awake() override;

  void Reset() override;
  float GetProgress() override;
  void SetProgress(float progress, bool isWithAnimation) override;

 private:
  engine::Ref<LevelProgressController> _defaultProgressController;
  engine::Ref<LevelProgressController> _multiplayerProgressController;
  engine::Ref<LevelProgressController> _currentProgressController;
};
