#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/Singleton.h"
#include "game/hud/LevelText.h"
#include "game/hud/MainPlayerProgressHandler.h"

// The screen overlay's controller (scene-unique). It shows what the game manager
// and the race-result detector tell it: level label, the player's bar, the tutorial
// panel, the two result popups after their delays, the place text with its wobble,
// and it keeps the haptics switch. The popup buttons come back as two events; it
// makes no game decisions.
class UIController : public Singleton<UIController> {
 public:
  // What the scene wires into the controller.
  struct Wiring {
    engine::Ref<MainPlayerProgressHandler> levelProgressController;
    engine::Ref<LevelText> levelText;
    // The in-race overlay (left alone by the controller), the two popups and the tutorial.
    engine::Ref<engine::SceneObject> hudPanel;
    engine::Ref<engine::SceneObject> levelUpPanel;
    engine::Ref<engine::SceneObject> gameOverPanel;
    engine::Ref<engine::SceneObject> tutorialPanel;
    // The haptics switch and its on and off looks.
    engine::Ref<engine::Toggle> hapticBtn;
    engine::Ref<engine::SceneObject> hapticOn;
    engine::Ref<engine::SceneObject> hapticOff;
    engine::Ref<engine::TextLabel> placeText;
    engine::Ref<engine::Image> placeImage;
    std::shared_ptr<const engine::Sprite> placeImageWin;
    std::shared_ptr<const engine::Sprite> placeImageLose;
  };

  // The replay button of the game-over popup was pressed.
  engine::Event<> ReplayBtnClickedEvent;
  // The next-level button of the level-complete popup was pressed.
  engine::Event<> NextLevelBtnClickedEvent;

  // Wobble of the place image: turn (degrees), seconds per swing, swings.
  static constexpr float PlaceWobbleDegrees = -20.0f;
  static constexpr float PlaceWobbleSeconds = 0.5f;
  static constexpr int PlaceWobbleLoops = 5;

  void SetWiring(const Wiring& wiring) { _wiring = wiring; }
  // Seconds from ShowGameOver to the game-over popup (default 0.1).
  void SetGameOverPopupShowDelay(float seconds) { _gameOverPopupShowDelay = seconds; }
  // Seconds from ShowLevelUp to the level-complete popup (default 1).
  void SetLevelUpPopupShowDelay(float seconds) { _levelUpPopupShowDelay = seconds; }
  const Wiring& GetWiring() const { return _wiring; }

  // Creation step: registers the manager, restores the haptics switch from the
  // preferences (default on) and stores it back.
  void Awake() override;
  void OnDestroySpecific() override;

  void ShowTutorial();
  void HideTutorial();
  // Sets the label to Lv. <levelNumber> (one-based).
  void SetLevel(int levelNumber);
  // The player's bar jumps to `progress` (road percent 0..1).
  void SetLevelProgress(float progress);
  // The game-over popup appears after its delay.
  void ShowGameOver();
  // The level-complete popup appears after its delay (hiding the game-over popup).
  void ShowLevelUp();
  // "1st Place", "2nd Place", ...; the win image for place 1, else the lose image; wobbles the image.
  void UpdatePlaceText(int place);
  // Does nothing.
  void Reset() {}

  // Bound to the popup buttons: hide both popups, then raise the button's event.
  void OnNextLevelBtnClick();
  void OnReplayBtnClick();
  // Bound to the haptics switch.
  void OnHapticBtnClicked(bool isOn);

  // "st", "nd", "rd" for 1, 2, 3; "th" for anything else.
  static std::string GetSuffix(int place);

 private:
  void ChangeHapticState(bool isOn);
  void DisableAllPopups();
  engine::Routine DelayedShowGameOver();
  engine::Routine ShowLevelUpDelayed();

  Wiring _wiring;
  float _gameOverPopupShowDelay = 0.1f;
  float _levelUpPopupShowDelay = 1.0f;
  engine::SubscriptionId _hapticSubscription = 0;
};
