/*
 * Builds the racers' progress bars and the components that drive them as a group. AddBar makes one
 * complete bar with its slider, colour changer and place marker; Build stacks one per racer in a
 * panel, player first, and adds the group components to that panel. These find the bars by
 * searching their children, so the creation order decides which colour and index a bar gets. A
 * spare single-bar layout is built beside the group, and a front component on the HUD panel picks
 * between the two.
 */
#include "game/hud/RaceHudBars.h"

#include <string>

#include "engine/ui/Slider.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/ProgressColorChanger.h"
#include "game/hud/ProgressFirstPlaceChanger.h"
#include "game/hud/ProgressGroupColorChanger.h"

using engine::vec2;
using engine::vec4;

namespace {

constexpr float BarWidth = 820.0f;
constexpr float TrackHeight = 26.0f;
constexpr float HandleSize = 50.0f;

// One bar: track, fill, start dot and a handle with the crown and the plain marker.
LevelProgressController& AddBar(engine::SceneObject& parent, const HudSprites& sprites, const std::string& name,
                                vec2 position, bool isPlayer) {
  engine::RectTransform& bar = HudWidgets::Rect(parent, name, vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), position,
                                                vec2(BarWidth, TrackHeight));
  engine::SceneObject& object = bar.GetSceneObject();
  if (isPlayer) {
    // The player's own bar is outlined so it reads at a glance.
    engine::RectTransform& outline = HudWidgets::Centered(object, "Outline", vec2(0.0f), vec2(BarWidth + 10.0f, 36.0f));
    // The outline is 830 x 36 around a bar of 820 x 26, so 5 units show on each side. It is
    // created before the track so that it lies behind it.
    HudWidgets::Picture(outline, sprites.rounded, vec4(1.0f, 1.0f, 1.0f, 0.9f), 18.0f, HudSprites::RoundedRadius);
  }
  HudWidgets::Picture(HudWidgets::Stretch(object, "Track"), sprites.rounded, vec4(0.05f, 0.09f, 0.22f, 0.85f),
                      TrackHeight * 0.5f, HudSprites::RoundedRadius);
  engine::RectTransform& fillArea = HudWidgets::Stretch(object, "Fill Area");
  engine::RectTransform& fill = HudWidgets::Stretch(fillArea.GetSceneObject(), "Fill");
  engine::Image& fillImage =
      HudWidgets::Picture(fill, sprites.rounded, HudWidgets::White, TrackHeight * 0.5f, HudSprites::RoundedRadius);
  // The start dot on the left end takes the racer's colour too.
  engine::RectTransform& dot = HudWidgets::Rect(object, "Start Dot", vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(0.5f),
                                                vec2(0.0f), vec2(TrackHeight + 8.0f));
  engine::Image& dotImage = HudWidgets::Picture(dot, sprites.circle, HudWidgets::White);

  engine::RectTransform& slideArea = HudWidgets::Stretch(object, "Handle Slide Area");
  // The handle's anchors span the bar's full height, so its height is added to the bar's: 50 - 26
  // = 24, plus the 26 of the track, gives 50.
  engine::RectTransform& handle = HudWidgets::Rect(slideArea.GetSceneObject(), "Handle", vec2(0.0f), vec2(0.0f, 1.0f),
                                                   vec2(0.5f), vec2(0.0f), vec2(HandleSize, HandleSize - TrackHeight));
  engine::SceneObject& handleObject = handle.GetSceneObject();
  // The rim isn't passed to the colour changer, so it stays white around the coloured indicator:
  // 50 against 38 units leaves a ring 6 wide.
  HudWidgets::Picture(HudWidgets::Centered(handleObject, "Rim", vec2(0.0f), vec2(HandleSize)), sprites.circle,
                      HudWidgets::White);
  engine::Image& indicator =
      HudWidgets::Picture(HudWidgets::Centered(handleObject, "Indicator", vec2(0.0f), vec2(HandleSize - 12.0f)),
                          sprites.circle, HudWidgets::White);
  // Crown and plain marker are children of the handle and so travel with it along the bar.
  engine::RectTransform& crown =
      HudWidgets::Centered(handleObject, "First Place", vec2(0.0f, 36.0f), vec2(48.0f, 44.0f));
  HudWidgets::Picture(crown, sprites.crown, HudWidgets::White);
  engine::RectTransform& plain = HudWidgets::Centered(handleObject, "Other Place", vec2(0.0f), vec2(14.0f));
  HudWidgets::Picture(plain, sprites.circle, vec4(1.0f, 1.0f, 1.0f, 0.85f));

  auto& slider = object.AddComponent<engine::Slider>();
  slider.fillRect = fill;
  slider.handleRect = handle;
  // The slider only displays progress; players must not be able to drag it.
  slider.SetInteractable(false);
  auto& controller = object.AddComponent<LevelProgressController>();
  controller.SetLevelSlider(slider);
  object.AddComponent<ProgressColorChanger>().SetImages(fillImage, indicator, dotImage);
  object.AddComponent<ProgressFirstPlaceChanger>().SetIndicators(crown.GetSceneObject(), plain.GetSceneObject());
  return controller;
}

}  // namespace

RaceHudBars::Built RaceHudBars::Build(engine::SceneObject& hudPanel, const HudSprites& sprites, int botCount,
                                      const std::vector<vec4>& colors) {
  Built built;
  // `botCount` must be 0 or more: the player's row is then always there, and `built.bars.front()`
  // below relies on it.
  const int rows = botCount + 1;
  const float height = 44.0f + RowHeight * static_cast<float>(rows);
  engine::RectTransform& panel = HudWidgets::Rect(hudPanel, "Progress Group", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f),
                                                  vec2(0.5f, 1.0f), vec2(0.0f, -190.0f), vec2(940.0f, height));
  HudWidgets::Picture(panel, sprites.rounded, vec4(0.08f, 0.13f, 0.28f, 0.5f), 40.0f, HudSprites::RoundedRadius);
  engine::SceneObject& group = panel.GetSceneObject();
  built.group = group;
  for (int i = 0; i < rows; ++i) {
    // The centre of row i, below 22 units of padding; the 44 in the height covers top and bottom.
    // The shift of 24 to the right leaves 84 units free on the left of the 940-wide panel and 36
    // on the right.
    const vec2 position(24.0f, -(22.0f + RowHeight * (static_cast<float>(i) + 0.5f)));
    const std::string name = i == 0 ? "Player Bar" : "Bot Bar " + std::to_string(i - 1);
    built.bars.emplace_back(AddBar(group, sprites, name, position, i == 0));
  }
  group.AddComponent<ProgressGroupColorChanger>().SetColors(colors);
  built.firstPlace = group.AddComponent<ProgressGroupFirstPlaceHandler>();
  built.botBars = group.AddComponent<BotProgressGroupValueSetter>();

  // The single-bar layout, inactive: the multiplayer group is the one in use.
  engine::RectTransform& single = HudWidgets::Rect(hudPanel, "Single Bar Layout", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f),
                                                   vec2(0.5f, 1.0f), vec2(0.0f, -190.0f), vec2(940.0f, 110.0f));
  LevelProgressController& singleBar = AddBar(single.GetSceneObject(), sprites, "Single Bar", vec2(0.0f, -55.0f), true);
  single.GetSceneObject().AddComponent<ProgressGroupColorChanger>().SetColors(
      {colors.empty() ? vec4(1.0f) : colors[0]});
  // Must be off before the front component's Awake runs, as that would otherwise choose this bar.
  single.GetSceneObject().SetActive(false);
  built.singleBar = singleBar;

  // Placed on the HUD panel, outside both layouts, so it stays active whichever of them is
  // switched off.
  auto& front = hudPanel.AddComponent<MainPlayerProgressHandler>();
  front.SetControllers(singleBar, built.bars.front());
  built.playerBar = front;
  return built;
}
