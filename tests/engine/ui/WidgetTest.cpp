/*
 * Drives buttons, toggles, sliders and a joystick with pointer events pushed into the scene's
 * input, then checks their state, notifications and geometry. An event takes effect when a frame
 * is stepped, so the tests push, call Frame and only then look; Tap does this for a press and a
 * release in two frames. Values set from code are checked without a frame in between. At 1080 x
 * 1920 the canvas scale is 1, so canvas units and screen pixels are the same size in the numbers
 * below.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A 200 x 100 button centred at (540 + x, 960) on a 1080 x 1920 screen, its
// image as the hit area, counting its clicks.
struct CountedButton {
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;
};

class WidgetTest : public ::testing::Test {
 protected:
  // The scene is started before any widget exists, so every widget in these tests joins a scene
  // that is already running.
  void SetUp() override { ui.scene.Start(); }

  CountedButton& AddButton(const std::string& name, float x = 0.0f, SceneObject* parent = nullptr) {
    // The click handler below keeps a reference to the entry. Holding entries by unique_ptr keeps
    // their addresses fixed when the vector grows, so earlier buttons still count into the right
    // place.
    auto& entry = *buttons.emplace_back(std::make_unique<CountedButton>());
    entry.image = &ui.AddImage(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {x, 0}, parent);
    entry.button = &entry.image->GetSceneObject().AddComponent<Button>();
    entry.button->targetGraphic = entry.image;
    entry.button->onClick.Subscribe([&entry] { ++entry.clicks; });
    return entry;
  }

  UiTestScene ui;
  const vec2 centre{540, 960};
  std::vector<std::unique_ptr<CountedButton>> buttons;
};

TEST_F(WidgetTest, Button_ClickedOnReleaseOverIt) {
  CountedButton& b = AddButton("Play");
  ui.scene.GetInput().PushPointerDown(centre);
  ui.Frame();
  EXPECT_TRUE(b.button->IsPressed());
  EXPECT_EQ(b.clicks, 0);
  // A move of (50, 20) stays inside the button, which reaches 100 to each side and 50 up and down,
  // so the press survives it and the release still counts.
  ui.scene.GetInput().PushPointerMove(centre + vec2(50, 20));
  ui.Frame();
  EXPECT_EQ(b.clicks, 0);
  ui.scene.GetInput().PushPointerUp(centre + vec2(50, 20));
  ui.Frame();
  EXPECT_EQ(b.clicks, 1);
  EXPECT_FALSE(b.button->IsPressed());
}

TEST_F(WidgetTest, Button_NoClickWhenReleasedOffItOrPressedElsewhere) {
  CountedButton& b = AddButton("Play");
  // 300 units up is well past the button's half height of 50. A click needs both ends of the tap
  // on the button, so neither this tap nor the reverse one counts.
  ui.Tap(centre, centre + vec2(0, 300));  // dragged off before release
  ui.Tap(centre + vec2(0, 300), centre);  // pressed elsewhere, released over it
  EXPECT_EQ(b.clicks, 0);
  // Down and up within one frame is still a click.
  ui.scene.GetInput().PushPointerDown(centre);
  ui.scene.GetInput().PushPointerUp(centre);
  ui.Frame();
  EXPECT_EQ(b.clicks, 1);
}

// Covers switching off before the press and between press and release; the second group shows that
// a press already begun is dropped as well.
TEST_F(WidgetTest, DeactivatedOrDisabledWidgetGetsNoClicks) {
  struct Case {
    const char* name;
    void (*off)(CountedButton&);
    bool beforePress;
  };
  const Case cases[] = {
      {"object deactivated", [](CountedButton& b) { b.button->GetSceneObject().SetActive(false); }, true},
      {"parent deactivated",
       [](CountedButton& b) { b.button->GetTransform().GetParent()->GetSceneObject().SetActive(false); }, true},
      {"button disabled", [](CountedButton& b) { b.button->SetEnabled(false); }, true},
      {"not interactable", [](CountedButton& b) { b.button->SetInteractable(false); }, true},
      {"object deactivated mid-press", [](CountedButton& b) { b.button->GetSceneObject().SetActive(false); }, false},
      {"not interactable mid-press", [](CountedButton& b) { b.button->SetInteractable(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A panel of its own for each case gives "parent deactivated" something to switch off other
    // than the canvas, which the later cases still need.
    RectTransform& panel = ui.AddRect("Panel", {0, 0}, {1, 1}, {0, 0});
    CountedButton& b = AddButton("Button", 0.0f, &panel.GetSceneObject());
    if (c.beforePress) c.off(b);
    ui.scene.GetInput().PushPointerDown(centre);
    ui.Frame();
    if (!c.beforePress) c.off(b);
    // Lets one frame pass with the widget off and the pointer still down, so the release arrives
    // after the change has been seen.
    ui.Frame();
    ui.scene.GetInput().PushPointerUp(centre);
    ui.Frame();
    EXPECT_EQ(b.clicks, 0);
    // Takes the button away with its panel, so the next case starts without leftovers under the
    // pointer.
    ui.scene.Destroy(panel.GetSceneObject());
    ui.Frame();
  }
}

TEST_F(WidgetTest, TopmostWidgetTakesThePointerAndNonTargetsLetItThrough) {
  CountedButton& below = AddButton("Below");
  // The lower button spans x 440 to 640 and this one 490 to 690. A tap at 560 hits both and goes
  // to the upper, while one at 460 reaches only the lower.
  CountedButton& above = AddButton("Above", 50.0f);  // later sibling: drawn on top, overlapping
  ui.Tap(centre + vec2(20, 0));
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(below.clicks, 0);
  ui.Tap(centre + vec2(-80, 0));  // only under the lower one
  EXPECT_EQ(below.clicks, 1);

  // An overlay image on top blocks clicks unless it is no raycast target.
  Image& cover = ui.AddImage("Cover", {0, 0}, {1, 1}, {0, 0});
  ui.Tap(centre);
  // The total stays at 2, one click on each button so far, because the cover took the tap though
  // it has no button of its own.
  EXPECT_EQ(above.clicks + below.clicks, 2);
  EXPECT_TRUE(ui.scene.GetSystem<UiSystem>().IsPointerOverUi());
  cover.SetRaycastTarget(false);
  ui.Tap(centre + vec2(20, 0));
  EXPECT_EQ(above.clicks, 2);
}

// The icon is hit first, being a later-drawn child, but has no Button; the click goes up the
// hierarchy to the nearest object that handles it.
TEST_F(WidgetTest, ClickOnAChildGraphicGoesToTheButtonAbove) {
  CountedButton& b = AddButton("Next");
  ui.AddImage("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0}, &b.button->GetSceneObject());
  ui.Tap(centre);
  EXPECT_EQ(b.clicks, 1);
}

TEST_F(WidgetTest, Toggle_FlipNotifiesOnceAndWithoutNotifyIsSilent) {
  Image& box = ui.AddImage("Haptics", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  Image& check = ui.AddImage("Check", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &box.GetSceneObject());
  check.SetRaycastTarget(false);
  auto& toggle = box.GetSceneObject().AddComponent<Toggle>();
  toggle.graphic = &check;
  std::vector<bool> seen;
  toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });

  ui.Tap(centre);
  // A new toggle starts on, so the first tap turns it off and reports false.
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.IsEnabled());

  // Changes the state and the check mark but tells no listener. The next call then finds the value
  // already true and stays silent too, which keeps `seen` at one entry.
  toggle.SetIsOnWithoutNotify(true);
  toggle.SetIsOn(true);  // no change, no notification
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(check.IsEnabled());
  toggle.SetIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(WidgetTest, Slider_ClampsNotifiesOnChangeAndSpansItsFill) {
  RectTransform& bar = ui.AddRect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 40});
  RectTransform& fill = ui.AddRect("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &bar.GetSceneObject());
  fill.GetSceneObject().AddComponent<Image>().SetRaycastTarget(false);
  auto& slider = bar.GetSceneObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  std::vector<float> seen;
  slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

  slider.SetValue(0.25f);
  // The bar spans x 140 to 940, so a quarter of its 800 units is 200, starting at the left edge.
  // The rectangle is read straight after SetValue, so the fill must follow without waiting for a
  // frame.
  EXPECT_NEAR(fill.GetScreenRect().max.x - fill.GetScreenRect().min.x, 200.0f, 1e-3f);
  EXPECT_NEAR(fill.GetScreenRect().min.x, 140.0f, 1e-3f);
  slider.SetValue(1.3f);
  EXPECT_EQ(slider.GetValue(), 1.0f);
  slider.SetValue(2.0f);  // clamps to the same value: no notification
  slider.SetValueWithoutNotify(0.0f);
  // Four calls leave two entries: 1.3 is reported as the clamped 1, 2.0 clamps to that same value,
  // and the silent setter adds nothing.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));

  slider.SetDirection(Slider::Direction::RightToLeft);
  slider.SetValueWithoutNotify(0.5f);
  // Half of the bar filled from the right covers 540 to 940; the value keeps its meaning and only
  // the end it grows from changes.
  EXPECT_NEAR(fill.GetScreenRect().min.x, 540.0f, 1e-3f);
  EXPECT_NEAR(fill.GetScreenRect().max.x, 940.0f, 1e-3f);
}

TEST_F(WidgetTest, Slider_PressAndDragSetTheValueAlongIt) {
  Image& bar = ui.AddImage("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 40});
  auto& slider = bar.GetSceneObject().AddComponent<Slider>();
  ui.scene.GetInput().PushPointerDown({340, 960});  // a quarter along
  ui.Frame();
  // The press alone sets the value, before any drag: (340 - 140) / 800 = 0.25.
  EXPECT_NEAR(slider.GetValue(), 0.25f, 1e-4f);
  ui.scene.GetInput().PushPointerMove({2000, 1500});  // past the end, off the bar
  ui.Frame();
  // The drag holds on after leaving the bar. Its x gives (2000 - 140) / 800 = 2.325, clamped to 1,
  // and its y plays no part.
  EXPECT_NEAR(slider.GetValue(), 1.0f, 1e-4f);
  slider.SetInteractable(false);
  ui.scene.GetInput().PushPointerMove({540, 960});
  ui.Frame();
  // The move to 540 would have given 0.5, so a value still at 1 shows that the drag stops acting
  // once the slider is not interactable.
  EXPECT_NEAR(slider.GetValue(), 1.0f, 1e-4f);
}

TEST_F(WidgetTest, Joystick_ReportsTheHeldOffsetWithinItsCircleAndZeroOnRelease) {
  Image& pad = ui.AddImage("Pad", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
  RectTransform& knob = ui.AddRect("Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, &pad.GetSceneObject());
  auto& stick = pad.GetSceneObject().AddComponent<Joystick>();
  stick.handle = &knob;
  ui.scene.GetInput().PushPointerDown(centre + vec2(100, 0));
  ui.Frame();
  // The pad is 400 wide, so its radius is 200 and an offset of 100 reads as 0.5. The knob moves by
  // the offset itself, in canvas units.
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick.Vertical(), 0.0f, 1e-4f);
  EXPECT_NEAR(knob.GetAnchoredPosition().x, 100.0f, 1e-3f);
  ui.scene.GetInput().PushPointerMove(centre + vec2(0, -900));  // far outside: clamped to length 1
  ui.Frame();
  // 900 down is 4.5 radii; the direction is kept and the length cut to 1.
  EXPECT_NEAR(stick.Vertical(), -1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(stick.GetDirection()), 1.0f, 1e-4f);
  ui.scene.GetInput().PushPointerUp(centre);
  ui.Frame();
  EXPECT_EQ(stick.GetDirection(), vec2(0.0f));
  EXPECT_NEAR(knob.GetScreenPosition().x, centre.x, 1e-3f);
}

}  // namespace
}  // namespace engine
