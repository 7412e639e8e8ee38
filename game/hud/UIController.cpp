/*
 * Turns calls from game code into changes on the wired widgets, and turns button presses into
 * events. Widgets are looked up at each use, and an empty reference just skips that step. Awake
 * reads the wiring to restore and subscribe to the haptics switch, so SetWiring has to come first.
 * Popups are shown by routines that wait out their delay, while both button handlers close them at
 * once.
 */
#include "game/hud/UIController.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/services/HapticTypes.h"
#include "game/services/VibrationManager.h"

namespace {

void Activate(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void UIController::Awake() {
  Singleton<UIController>::Awake();
  engine::Toggle* toggle = _wiring.hapticBtn.Get();
  // A missing preference reads as 1, so haptics start switched on.
  const bool isOn = GetScene().GetPreferences().GetInt(VibrationManager::IsVibrationOn, 1) == 1;
  if (toggle) {
    // Set before subscribing, so restoring the switch plays no confirmation tap.
    toggle->SetIsOn(isOn);
    _hapticSubscription = toggle->onValueChanged.Subscribe([this](bool value) { OnHapticBtnClicked(value); });
  }
  // Without a toggle the stored preference is applied directly, so the setting takes effect either
  // way.
  ChangeHapticState(toggle ? toggle->IsOn() : isOn);
}

// The subscribed callback captures `this`, so it must not outlive the controller.
void UIController::OnDestroySpecific() {
  if (engine::Toggle* toggle = _wiring.hapticBtn.Get()) toggle->onValueChanged.Unsubscribe(_hapticSubscription);
}

void UIController::ShowTutorial() {
  Activate(_wiring.tutorialPanel, true);
}

void UIController::HideTutorial() {
  Activate(_wiring.tutorialPanel, false);
}

void UIController::SetLevel(int levelNumber) {
  if (LevelText* label = _wiring.levelText.Get()) label->SetLevelIndex(levelNumber);
}

void UIController::SetLevelProgress(float progress) {
  if (MainPlayerProgressHandler* bar = _wiring.levelProgressController.Get()) bar->SetProgress(progress, false);
}

void UIController::ShowGameOver() {
  StartRoutine(DelayedShowGameOver());
}

void UIController::ShowLevelUp() {
  StartRoutine(ShowLevelUpDelayed());
}

engine::Routine UIController::DelayedShowGameOver() {
  co_await engine::WaitSeconds{_gameOverPopupShowDelay};
  Activate(_wiring.gameOverPanel, true);
}

engine::Routine UIController::ShowLevelUpDelayed() {
  co_await engine::WaitSeconds{_levelUpPopupShowDelay};
  // With the default delays, 0.1 and 1 second, a game-over popup requested at the same moment is
  // already up by now; hiding it leaves a single popup.
  Activate(_wiring.gameOverPanel, false);
  Activate(_wiring.levelUpPanel, true);
}

void UIController::DisableAllPopups() {
  Activate(_wiring.gameOverPanel, false);
  Activate(_wiring.levelUpPanel, false);
}

void UIController::OnNextLevelBtnClick() {
  // Closed before the event is raised, so its handlers already find both popups hidden.
  DisableAllPopups();
  NextLevelBtnClickedEvent.Raise();
}

void UIController::OnReplayBtnClick() {
  DisableAllPopups();
  ReplayBtnClickedEvent.Raise();
}

std::string UIController::GetSuffix(int place) {
  switch (place) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

void UIController::UpdatePlaceText(int place) {
  if (engine::TextLabel* text = _wiring.placeText.Get())
    text->SetText(std::to_string(place) + GetSuffix(place) + " Place");
  engine::Image* image = _wiring.placeImage.Get();
  if (!image) return;
  image->SetSprite(place == 1 ? _wiring.placeImageWin : _wiring.placeImageLose);
  engine::Transform& transform = image->GetTransform();
  // Five yoyo swings are an odd number, so the last one ends at -20 degrees; the follow-up tween
  // turns the image upright again. That makes 5 x 0.5 + 0.5 = 3 seconds in all.
  engine::DORotate(transform, engine::vec3(0.0f, 0.0f, PlaceWobbleDegrees), PlaceWobbleSeconds)
      .SetLoops(PlaceWobbleLoops, engine::LoopType::Yoyo)
      .OnComplete([&transform] { engine::DORotate(transform, engine::vec3(0.0f), PlaceWobbleSeconds); });
}

void UIController::ChangeHapticState(bool isOn) {
  Activate(_wiring.hapticOn, isOn);
  Activate(_wiring.hapticOff, !isOn);
  VibrationManager::OnHapticStateChanged(GetScene(), isOn);
}

void UIController::OnHapticBtnClicked(bool isOn) {
  // The new state is applied first, so the tap is requested under the setting just chosen.
  ChangeHapticState(isOn);
  VibrationManager::Haptic(GetScene(), HapticTypes::MediumImpact);
}
