#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}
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
  // Sideways speed asked for per unit of distance from the target line (1/s), and its limit (units/s).
  static constexpr float SteerGain = 1.5f;
  static constexpr float MaxSideSpeed = 4.0f;
  // Share of the sideways speed error the pointer corrects each frame.
  static constexpr float SharePerFrame = 0.25f;
  // Sideways speed change of a drag across the whole screen (units/s), about.
  static constexpr float SpeedPerScreenWidth = 90.0f;
  // Share of the screen width at either edge where the finger takes a new hold.
  static constexpr float RegripMargin = 0.15f;

  // The popup buttons it presses: the next level after a win, the replay after a loss.
  void SetButtons(engine::Ref<engine::Button> nextLevel, engine::Ref<engine::Button> replay) {
    _nextLevelButton = nextLevel;
    _replayButton = replay;
  }

  void Start() override;
  void Update() override;

  // True while the automatic player's finger is down.
  bool IsHolding() const { return _holding; }

 private:
  void Steer();
  void PressPopupButton();
  float TargetOffset() const;

  engine::Ref<GameManager> _gameManager;
  engine::Ref<PlayersManager> _playersManager;
  engine::Ref<UIController> _uiController;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::Ref<engine::Button> _replayButton;
  // Frames left of a tap on a popup button (down, then up the next frame).
  int _tapFrames = 0;
  engine::vec2 _tapAt{0.0f};
  bool _holding = false;
  bool _justReleased = false;
  bool _resultShown = false;
  bool _lastWon = false;
  int _resultFrame = 0;
  float _pointerX = 0.0f;
};
