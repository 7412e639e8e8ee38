#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Spline;
}  // namespace engine
class GameManager;
class PlayersManager;
class UIController;
class LevelManager;
class LevelEnvironment;

// Plays the race in place of a finger, through the engine's pointer input like a
// real one, and ends each race through the popup's buttons (the next level after a
// win, a replay after a loss).
// - Competent: holds from the start, steers toward the centre line or into the track
//   of the racer just ahead (their tracks are ice), and around the obstacles ahead.
// - Newcomer: holds most of the time but now and then lets go, sees the road late and
//   drags roughly, in bigger, later corrections.
class AutoPlayer : public engine::Component {
 public:
  enum class Style { Competent, Newcomer };

  // Frames the popup stays on screen before the automatic player presses its button.
  static constexpr int PopupPressFrames = 45;
  // Sideways speed asked for per unit of distance from the target line (1/s), and its limit (units/s).
  static constexpr float SteerGain = 1.5f;
  static constexpr float MaxSideSpeed = 4.0f;
  // Share of the sideways speed error the pointer corrects each frame.
  static constexpr float SharePerFrame = 0.25f;
  // Sideways speed a drag across the whole screen gives the player, before the
  // sideways limit (units/s, measured on the test road on snow).
  static constexpr float SpeedPerScreenWidth = 26.0f;
  // Share of the screen width at either edge where the finger takes a new hold.
  static constexpr float RegripMargin = 0.15f;
  // How far ahead obstacles are avoided (spline percent), and the room kept beside them (units).
  static constexpr float ObstacleLookAhead = 0.08f;
  static constexpr float ObstacleClearance = 1.8f;
  // How far ahead the newcomer sees an obstacle (spline percent): late.
  static constexpr float NewcomerObstacleLookAhead = 0.03f;
  // Closer than this behind a racer (spline percent), the competent player passes it
  // this far to the side (units).
  static constexpr float PassDistance = 0.015f;
  static constexpr float PassOffset = 2.2f;

  void SetStyle(Style style) { _style = style; }
  Style GetStyle() const { return _style; }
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
  struct Obstacle {
    float percent;
    float offset;
    float halfWidth;
  };
  void Steer();
  void PressPopupButton();
  float TargetOffset(const engine::Spline& spline, float ownPercent);
  void RefreshObstacles(const engine::Spline& spline);
  // The newcomer sometimes lets go for a moment; true while its finger is up.
  bool NewcomerLetsGo();

  Style _style = Style::Competent;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<PlayersManager> _playersManager;
  engine::Ref<UIController> _uiController;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::Ref<engine::Button> _replayButton;
  engine::Ref<LevelEnvironment> _obstaclesOf;
  std::vector<Obstacle> _obstacles;
  // Its own generator, so its draws leave the scene's sequence alone; engine::Random
  // maps the raw draws to floats the same way on every platform.
  engine::Random _random;
  // Frames left of a tap on a popup button (down, then up the next frame).
  int _tapFrames = 0;
  engine::vec2 _tapAt{0.0f};
  bool _holding = false;
  bool _justReleased = false;
  bool _resultShown = false;
  bool _lastWon = false;
  int _resultFrame = 0;
  float _pointerX = 0.0f;
  // Newcomer: frames until the next correction, the frames left of a let-go, and the
  // target it last saw.
  int _reactionFrames = 0;
  int _letGoFrames = 0;
  float _seenTarget = 0.0f;
};
