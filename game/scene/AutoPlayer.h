#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class GameManager;
class PlayersManager;
class UIController;

// Plays the race in place of a finger, through the engine's pointer input like a
// real one: it holds from the start, steers toward the road's centre line or onto
// the track of the nearest racer ahead (their tracks are ice), and ends each race
// through the popup's buttons: the next level after a win, a replay after a loss.
class AutoPlayer : public engine::Component {
 public:
  // Frames the popup stays on screen before the automatic player presses its button.
  static constexpr int PopupPressFrames = 45;
  // Seconds ahead the steering aims; proportional and damping gains of the steering.
  static constexpr float LookAheadSeconds = 0.45f;

  void Start() override;
  void Update() override;

  // Pointer x (pixels) for a wanted sideways move; exposed for tests.
  bool IsHolding() const { return _holding; }

 private:
  void Steer();
  void PressPopupButton();
  float TargetOffset() const;

  engine::Ref<GameManager> _gameManager;
  engine::Ref<PlayersManager> _playersManager;
  engine::Ref<UIController> _uiController;
  bool _holding = false;
  bool _resultShown = false;
  bool _lastWon = false;
  int _resultFrame = 0;
  float _pointerX = 0.0f;
};
