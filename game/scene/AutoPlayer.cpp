#include "game/scene/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayersManager.h"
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
  if (!_holding) {
    // Touches before the game manager arms itself are ignored; holding early is fine.
    if (scene.GetTime().frameCount <= GameManager::IgnoredStartFrames - 2) return;
    _pointerX = 0.5f * static_cast<float>(screen.width);
    input.PushPointerDown(vec2(_pointerX, y));
    _holding = true;
    return;
  }
  Steer();
  input.PushPointerMove(vec2(_pointerX, y));
}

float AutoPlayer::TargetOffset() const {
  if (!_playersManager) return 0.0f;
  PenguinCharacter* player = _playersManager->PlayerPenguin();
  if (!player || !player->GetMovementController() || !player->GetMovementController()->GetRoadSpline()) return 0.0f;
  const engine::Spline& spline = *player->GetMovementController()->GetRoadSpline();
  float ownPercent = 0.0f;
  LateralOffset(spline, player->GetTransform().GetPosition(), ownPercent);
  // The nearest racer a little ahead leaves ice behind it: ride in its track.
  float best = 1.0f;
  float target = 0.0f;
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
  return std::clamp(target, -3.0f, 3.0f);
}

void AutoPlayer::Steer() {
  if (!_playersManager) return;
  PenguinCharacter* player = _playersManager->PlayerPenguin();
  if (!player || !player->GetMovementController() || !player->GetMovementController()->GetRoadSpline()) return;
  const PenguinMovementController& movement = *player->GetMovementController();
  const engine::Spline& spline = *movement.GetRoadSpline();
  float percent = 0.0f;
  const vec3 position = player->GetTransform().GetPosition();
  const float offset = LateralOffset(spline, position, percent);
  const vec3 velocity = player->GetRigidbody() ? player->GetRigidbody()->GetVelocity() : vec3(0.0f);
  const float sideways = glm::dot(velocity, movement.RoadRight());
  // Where the penguin will be shortly, against where it should be; the drag moves
  // the pointer by a share of the error each frame.
  const float predicted = offset + sideways * LookAheadSeconds;
  const float error = TargetOffset() - predicted;
  const float width = static_cast<float>(GetScene().GetScreen().width);
  const float step = std::clamp(error * 0.004f * width, -0.02f * width, 0.02f * width);
  _pointerX = std::clamp(_pointerX + step, 0.0f, width);
}

void AutoPlayer::PressPopupButton() {
  if (!_uiController) return;
  _resultShown = false;
  if (_lastWon)
    _uiController->NextLevelBtnClickedEvent.Raise();
  else
    _uiController->ReplayBtnClickedEvent.Raise();
}
