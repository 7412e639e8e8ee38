#include "game/scene/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayersManager.h"
#include "game/foundation/TransformExtension.h"
#include "game/hud/UIController.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/penguin/PenguinMovementController.h"

using engine::vec2;
using engine::vec3;

namespace {

// Lateral offset of `position` from the road's centre line, world units (right positive).
float LateralOffset(const engine::Spline& spline, vec3 position, float& percentOut) {
  const engine::SplineSample s = spline.Project(position, 0.0, 1.0);
  percentOut = static_cast<float>(s.percent);
  return glm::dot(position - s.position, s.Right());
}

}  // namespace

void AutoPlayer::Start() {
  engine::Scene& scene = GetScene();
  _gameManager = GameManager::Instance(scene);
  _playersManager = PlayersManager::Instance(scene);
  _uiController = UIController::Instance(scene);
  if (_gameManager) {
    _gameManager->LevelCompletedEvent.Subscribe([this](int) {
      _resultShown = true;
      _lastWon = true;
      _resultFrame = GetScene().GetTime().frameCount;
    });
    _gameManager->LevelFailEvent.Subscribe([this](int) {
      _resultShown = true;
      _lastWon = false;
      _resultFrame = GetScene().GetTime().frameCount;
    });
  }
  _levelManager = LevelManager::Instance(scene);
  _random.SetSeed(scene.GetRandom().Next());
  _pointerX = 0.5f * static_cast<float>(scene.GetScreen().width);
}

void AutoPlayer::Update() {
  engine::Scene& scene = GetScene();
  engine::Input& input = scene.GetInput();
  const engine::Screen& screen = scene.GetScreen();
  const float y = 0.35f * static_cast<float>(screen.height);
  if (_resultShown) {
    if (_holding) {
      input.PushPointerUp(vec2(_pointerX, y));
      _holding = false;
    }
    if (scene.GetTime().frameCount - _resultFrame >= PopupPressFrames) PressPopupButton();
    return;
  }
  if (_letGoFrames > 0) {
    --_letGoFrames;
    return;
  }
  if (!_holding) {
    // Touches before the game manager arms itself are ignored; holding early is fine.
    if (scene.GetTime().frameCount <= GameManager::IgnoredStartFrames - 2) return;
    if (_justReleased) {
      _justReleased = false;
      return;
    }
    _pointerX = 0.5f * static_cast<float>(screen.width);
    input.PushPointerDown(vec2(_pointerX, y));
    _holding = true;
    return;
  }
  if (_style == Style::Newcomer && NewcomerLetsGo()) {
    input.PushPointerUp(vec2(_pointerX, y));
    _holding = false;
    return;
  }
  Steer();
  // Near a screen edge the finger lifts for a frame and takes hold again in the middle.
  const float width = static_cast<float>(screen.width);
  if (_pointerX < RegripMargin * width || _pointerX > (1.0f - RegripMargin) * width) {
    input.PushPointerUp(vec2(_pointerX, y));
    _holding = false;
    _justReleased = true;
    return;
  }
  input.PushPointerMove(vec2(_pointerX, y));
}

void AutoPlayer::RefreshObstacles(const engine::Spline& spline) {
  LevelEnvironment* level = _levelManager ? _levelManager->GetLevelEnvironment() : nullptr;
  if (level == _obstaclesOf.Get()) return;
  _obstaclesOf = level;
  _obstacles.clear();
  if (!level) return;
  for (engine::SceneObject* object : TransformExtension::GetChildrenByTag(level->GetSceneObject(), "Obstacle", false)) {
    const vec3 position = object->GetTransform().GetPosition();
    float percent = 0.0f;
    const float offset = LateralOffset(spline, position, percent);
    const auto* box = object->GetComponent<engine::BoxCollider>();
    _obstacles.push_back({percent, offset, box ? 0.5f * box->size.x : 1.0f});
  }
}

float AutoPlayer::TargetOffset(const engine::Spline& spline, float ownPercent) {
  PenguinCharacter* player = _playersManager ? _playersManager->PlayerPenguin() : nullptr;
  // The nearest racer a little ahead leaves ice behind it: ride in its track.
  float best = 1.0f;
  float target = 0.0f;
  if (player)
    for (const auto& other : _playersManager->Penguins()) {
      if (!other || other.Get() == player) continue;
      float percent = 0.0f;
      const float offset = LateralOffset(spline, other->GetTransform().GetPosition(), percent);
      const float ahead = percent - ownPercent;
      if (ahead > 0.004f && ahead < 0.06f && ahead < best) {
        best = ahead;
        target = offset;
      }
    }
  // Close behind a racer, ride beside its track instead, to pass without a bump.
  if (best < PassDistance) target += target > 0.0f ? -PassOffset : PassOffset;
  target = std::clamp(target, -3.5f, 3.5f);
  // The newcomer keeps to the middle and sees an obstacle only when it is close.
  float lookAhead = ObstacleLookAhead;
  if (_style == Style::Newcomer) {
    target = 0.0f;
    lookAhead = NewcomerObstacleLookAhead;
  }
  // Keep clear of the obstacles ahead, passing on the side nearer the wanted line.
  RefreshObstacles(spline);
  for (const Obstacle& obstacle : _obstacles) {
    const float ahead = obstacle.percent - ownPercent;
    if (ahead < -0.004f || ahead > lookAhead) continue;
    const float room = obstacle.halfWidth + ObstacleClearance;
    if (std::abs(target - obstacle.offset) >= room) continue;
    const float left = obstacle.offset - room;
    const float right = obstacle.offset + room;
    target = std::abs(target - left) < std::abs(target - right) ? left : right;
    if (target < -4.0f) target = right;
    if (target > 4.0f) target = left;
  }
  return target;
}

bool AutoPlayer::NewcomerLetsGo() {
  // About once every six seconds the finger comes off for a third of a second to a second.
  if (_random.Value() < 1.0f / 360.0f) {
    _letGoFrames = 20 + static_cast<int>(_random.Value() * 40.0f);
    return true;
  }
  return false;
}

void AutoPlayer::Steer() {
  if (!_playersManager) return;
  PenguinCharacter* player = _playersManager->PlayerPenguin();
  if (!player || !player->GetMovementController() || !player->GetMovementController()->GetRoadSpline()) return;
  const engine::Spline& spline = *player->GetMovementController()->GetRoadSpline();
  const vec3 position = player->GetTransform().GetPosition();
  const engine::SplineSample s = spline.Project(position, 0.0, 1.0);
  const float offset = glm::dot(position - s.position, s.Right());
  const vec3 velocity = player->GetRigidbody() ? player->GetRigidbody()->GetVelocity() : vec3(0.0f);
  const float sideways = glm::dot(velocity, s.Right());
  float target = TargetOffset(spline, static_cast<float>(s.percent));
  float share = SharePerFrame;
  if (_style == Style::Newcomer) {
    // Looks up only now and then, and then drags hard toward what it saw, with an error.
    if (--_reactionFrames > 0) return;
    _reactionFrames = 12 + static_cast<int>((_random.Range(-1.0f, 1.0f) + 1.0f) * 10.0f);
    _seenTarget = target + _random.Range(-1.0f, 1.0f) * 2.0f;
    target = _seenTarget;
    share = 0.6f + 0.3f * _random.Range(-1.0f, 1.0f);
  }
  // A drag changes the sideways speed: ask for the speed that closes the gap to the
  // target line, and move the pointer by a share of the difference.
  const float wanted = std::clamp((target - offset) * SteerGain, -MaxSideSpeed, MaxSideSpeed);
  const float width = static_cast<float>(GetScene().GetScreen().width);
  const float step = (wanted - sideways) * share * width / SpeedPerScreenWidth;
  _pointerX = std::clamp(_pointerX + step, 0.0f, width);
}

void AutoPlayer::PressPopupButton() {
  engine::Input& input = GetScene().GetInput();
  if (_tapFrames > 0) {
    input.PushPointerUp(_tapAt);
    _tapFrames = 0;
    _resultShown = false;
    return;
  }
  engine::Button* button = _lastWon ? _nextLevelButton.Get() : _replayButton.Get();
  if (!button) {
    // No HUD to press: answer as its button would.
    _resultShown = false;
    if (_uiController) {
      if (_lastWon)
        _uiController->NextLevelBtnClickedEvent.Raise();
      else
        _uiController->ReplayBtnClickedEvent.Raise();
    }
    return;
  }
  // The popup shows after its delay; tap the button's middle once it is on screen.
  if (!button->GetSceneObject().IsActiveInHierarchy()) return;
  auto* rect = button->GetSceneObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  _tapAt = rect->GetScreenRect().Center();
  input.PushPointerDown(_tapAt);
  _tapFrames = 1;
}
