/*
 * Tests the HUD controller on a complete HUD built by HudScene: the delayed popups, the buttons
 * and their events, the place and level texts, the tutorial panel and the haptics switch. Calls go
 * in through the controller, or through taps that pass the scene's input. The results are read
 * from the built widgets, the stored preferences and the log of haptics played.
 */
#include "game/hud/UIController.h"

#include <gtest/gtest.h>

#include <string>

#include "HudScene.h"
#include "engine/storage/Preferences.h"
#include "support/TempDirectory.h"

namespace {

// Frames until `object` is active (at most `limit`), or -1.
int FramesUntilActive(HudScene& s, engine::SceneObject& object, int limit) {
  // Counts from 1 and looks after stepping, so the result is the number of frames that ran. An
  // object that was active beforehand gives 1, not 0.
  for (int frame = 1; frame <= limit; ++frame) {
    s.Frames(1);
    if (object.IsActiveSelf()) return frame;
  }
  return -1;
}

TEST(UIControllerTest, TheLevelCompletePopupAppearsOneSecondLaterAndTheGameOverPopupAfterAFraction) {
  HudScene s;
  s.hud.ui->ShowLevelUp();
  EXPECT_FALSE(s.hud.levelUpPanel->IsActiveSelf());
  // At 60 frames a second the popup comes after 1 s. The other one below takes 6 frames, or 0.1 s,
  // and gets its own scene so that neither request affects the other.
  EXPECT_EQ(FramesUntilActive(s, *s.hud.levelUpPanel, 120), 60);

  HudScene t;
  t.hud.ui->ShowGameOver();
  EXPECT_EQ(FramesUntilActive(t, *t.hud.gameOverPanel, 120), 6);
}

TEST(UIControllerTest, TheLevelCompletePopupNeverSharesTheScreenWithGameOver) {
  HudScene s;
  s.hud.ui->ShowGameOver();
  s.hud.ui->ShowLevelUp();
  // Both popups are pending: game over is due at frame 6, level complete at frame 60. Frame 10
  // falls between them, and frame 65 lies after both.
  s.Frames(10);
  EXPECT_TRUE(s.hud.gameOverPanel->IsActiveSelf());
  s.Frames(55);
  EXPECT_FALSE(s.hud.gameOverPanel->IsActiveSelf());
  EXPECT_TRUE(s.hud.levelUpPanel->IsActiveSelf());
}

struct ButtonCase {
  const char* name;
  bool next;
};

class UIControllerButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(UIControllerButtonTest, ATappedButtonHidesBothPopupsThenRaisesItsEvent) {
  HudScene s;
  int next = 0, replay = 0;
  bool hiddenWhenRaised = false;
  UIController& ui = *s.hud.ui;
  const auto hidden = [&s] { return !s.hud.levelUpPanel->IsActiveSelf() && !s.hud.gameOverPanel->IsActiveSelf(); };
  // The handler itself looks at the popups at the moment of the event. Checking after the tap
  // could not tell hiding before the event from hiding after it.
  ui.NextLevelBtnClickedEvent.Subscribe([&] { ++next, hiddenWhenRaised = hidden(); });
  ui.ReplayBtnClickedEvent.Subscribe([&] { ++replay, hiddenWhenRaised = hidden(); });
  engine::SceneObject& popup = GetParam().next ? *s.hud.levelUpPanel : *s.hud.gameOverPanel;
  engine::Button& button = GetParam().next ? *s.hud.nextLevelButton : *s.hud.replayButton;
  // The popup is switched on directly, so no delay or pending request plays a part.
  popup.SetActive(true);
  s.Frames(30);
  s.Tap(HudScene::CentreOf(button));
  EXPECT_EQ(next, GetParam().next ? 1 : 0);
  EXPECT_EQ(replay, GetParam().next ? 0 : 1);
  EXPECT_TRUE(hiddenWhenRaised);
  // Once hidden, the same spot does nothing.
  s.Tap(HudScene::CentreOf(button));
  EXPECT_EQ(next + replay, 1);
  // Either button hides both popups, whichever is shown.
  s.hud.levelUpPanel->SetActive(true);
  s.hud.gameOverPanel->SetActive(true);
  // Press() works the button without a pointer. The flag is still true from the first round, but
  // the handler writes it again, and the total of 2 proves that it ran.
  button.Press();
  EXPECT_TRUE(hiddenWhenRaised);
  EXPECT_EQ(next + replay, 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UIControllerButtonTest,
                         ::testing::Values(ButtonCase{"NextLevel", true}, ButtonCase{"Replay", false}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// A finishing place with the text expected for it and whether it shows the winning image, which
// here goes to first place alone.
struct PlaceCase {
  int place;
  const char* text;
  bool win;
};

class UIControllerPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UIControllerPlaceTest, PlaceTextHasItsSuffixAndTheImageOfItsResult) {
  HudScene s;
  s.hud.ui->UpdatePlaceText(GetParam().place);
  EXPECT_EQ(s.hud.placeText->GetText(), GetParam().text);
  const UIController::Wiring& wiring = s.hud.ui->GetWiring();
  EXPECT_EQ(wiring.placeImage->GetSprite(), GetParam().win ? wiring.placeImageWin : wiring.placeImageLose);
}

// Place 11 guards the suffix rule: going by the last digit alone would give "11st".
INSTANTIATE_TEST_SUITE_P(Places, UIControllerPlaceTest,
                         ::testing::Values(PlaceCase{1, "1st Place", true}, PlaceCase{2, "2nd Place", false},
                                           PlaceCase{3, "3rd Place", false}, PlaceCase{4, "4th Place", false},
                                           PlaceCase{11, "11th Place", false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           return "Place" + std::to_string(info.param.place);
                         });

TEST(UIControllerTest, ThePlaceImageWobblesFiveSwingsThenTurnsBack) {
  HudScene s;
  s.hud.ui->UpdatePlaceText(1);
  engine::Transform& image = s.hud.ui->GetWiring().placeImage->GetTransform();
  // Euler angles may come back as 340 for a turn of -20, so the angle is taken as a signed
  // difference from 0.
  const auto angle = [&image] { return engine::Math::DeltaAngle(0.0f, image.GetEulerAngles().z); };
  // A swing lasts 30 frames and goes to -20 or back to 0 in turn. Five swings end at frame 150 on
  // the tilted side, so an extra turn back is needed, and 32 frames leave it a little slack.
  s.Frames(30);
  EXPECT_NEAR(angle(), -20.0f, 0.5f);
  s.Frames(30);
  EXPECT_NEAR(angle(), 0.0f, 0.5f);
  s.Frames(90);  // 2.5 s: the fifth swing ends away from rest
  EXPECT_NEAR(angle(), -20.0f, 0.5f);
  s.Frames(32);
  EXPECT_NEAR(angle(), 0.0f, 0.5f);
}

TEST(UIControllerTest, TheLevelLabelReadsLvAndTheNumber) {
  HudScene s;
  s.hud.ui->SetLevel(1);
  EXPECT_EQ(s.hud.levelLabel->GetText(), "Lv. 1");
  // The second number has to replace the first, not be added to it.
  s.hud.ui->SetLevel(12);
  EXPECT_EQ(s.hud.levelLabel->GetText(), "Lv. 12");
}

TEST(UIControllerTest, TutorialPanelShowsAndHides) {
  HudScene s;
  s.hud.ui->HideTutorial();
  EXPECT_FALSE(s.hud.tutorialPanel->IsActiveSelf());
  s.hud.ui->ShowTutorial();
  EXPECT_TRUE(s.hud.tutorialPanel->IsActiveSelf());
}

TEST(UIControllerTest, WithoutAStoredSwitchHapticsStartOnAndOneIsStored) {
  HudScene s;
  const UIController::Wiring& wiring = s.hud.ui->GetWiring();
  EXPECT_TRUE(s.hud.hapticToggle->IsOn());
  EXPECT_TRUE(wiring.hapticOn->IsActiveSelf());
  EXPECT_FALSE(wiring.hapticOff->IsActiveSelf());
  // The fallback of -1 separates a missing entry from a stored 0 or 1.
  EXPECT_EQ(s.scene.GetPreferences().GetInt("IsVibrationOn", -1), 1);
  // Restoring the switch plays no confirmation tap.
  EXPECT_TRUE(s.Haptics().empty());
}

TEST(UIControllerTest, AStoredValueOtherThanOneStartsOffAndStoresZero) {
  auto preferences = std::make_unique<engine::Preferences>();
  // The value must be in place before HudScene is built, because the switch is restored while the
  // HUD is set up.
  preferences->SetInt("IsVibrationOn", 2);
  HudScene s(std::move(preferences));
  EXPECT_FALSE(s.hud.hapticToggle->IsOn());
  EXPECT_TRUE(s.hud.ui->GetWiring().hapticOff->IsActiveSelf());
  EXPECT_EQ(s.scene.GetPreferences().GetInt("IsVibrationOn", -1), 0);
  EXPECT_FALSE(s.scene.GetSystem<engine::Haptics>().IsEnabled());
}

TEST(UIControllerTest, FlippingTheSwitchOnPlaysAMediumImpactAndOffPlaysNothing) {
  HudScene s;
  s.Frames(2);
  // Haptics start on, so the first tap turns them off and the second turns them on again, leaving
  // a single entry in the log.
  s.Tap(HudScene::CentreOf(*s.hud.hapticToggle));
  EXPECT_FALSE(s.hud.hapticToggle->IsOn());
  EXPECT_TRUE(s.Haptics().empty());
  s.Tap(HudScene::CentreOf(*s.hud.hapticToggle));
  EXPECT_TRUE(s.hud.hapticToggle->IsOn());
  EXPECT_EQ(s.Haptics(), (std::vector<std::string>{"medium impact"}));
}

TEST(UIControllerTest, TheHapticsSwitchSurvivesARestart) {
  TempDirectory folder;
  const std::filesystem::path file = folder / "preferences.json";
  {
    // The inner scope destroys the first HUD before the second reads the file, as a real restart
    // would. The folder is declared outside and outlives both.
    HudScene s(std::make_unique<engine::Preferences>(file, nullptr));
    s.hud.hapticToggle->SetIsOn(false);
  }
  HudScene restarted(std::make_unique<engine::Preferences>(file, nullptr));
  EXPECT_FALSE(restarted.hud.hapticToggle->IsOn());
  EXPECT_FALSE(restarted.scene.GetSystem<engine::Haptics>().IsEnabled());
}

}  // namespace
