/*
 * Assembles the race overlay in code and connects its parts. Build creates the canvas, then the
 * HUD panel with its top strip, bars and radar, then the tutorial and the popups. Along the way it
 * fills two records: `built`, which goes back to the caller, and `wiring`, which goes to the UI
 * controller. The controller, haptics and radar components come last, on an object of their own,
 * because they need references to the finished widgets.
 */
#include "game/hud/RaceHud.h"

#include "engine/scene/Scene.h"
#include "game/hud/HudSprites.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/LevelText.h"
#include "game/hud/RaceHudBars.h"
#include "game/hud/RaceHudPopups.h"

using engine::vec2;
using engine::vec4;

namespace {

// Top strip: the level label in a pill, the haptics switch on the right.
void AddTopStrip(engine::SceneObject& hud, const HudSprites& sprites, RaceHud::Built& built,
                 UIController::Wiring& wiring) {
  engine::RectTransform& pill = HudWidgets::Rect(hud, "Level Pill", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f),
                                                 vec2(0.5f, 1.0f), vec2(0.0f, -60.0f), vec2(300.0f, 108.0f));
  // The corner radius of 54 is half the pill's height of 108, which makes its ends full half
  // circles.
  HudWidgets::Picture(pill, sprites.rounded, HudWidgets::Navy, 54.0f, HudSprites::RoundedRadius);
  engine::TextLabel& label = HudWidgets::ShadowedLabel(pill.GetSceneObject(), "Level Label", "Lv. 1", 62.0f,
                                                       vec2(0.0f, 2.0f), vec2(280.0f, 100.0f));
  auto& levelText = pill.GetSceneObject().AddComponent<LevelText>();
  levelText.SetLabel(label);
  built.levelLabel = label;
  wiring.levelText = levelText;

  engine::RectTransform& button = HudWidgets::Rect(hud, "Haptics Switch", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f),
                                                   vec2(1.0f, 1.0f), vec2(-44.0f, -58.0f), vec2(112.0f));
  engine::Image& face = HudWidgets::Picture(button, sprites.circle, HudWidgets::Navy);
  // The toggle needs a graphic that touches can hit, and the face covers the whole 112-unit
  // button.
  face.SetRaycastTarget(true);
  auto& toggle = button.GetSceneObject().AddComponent<engine::Toggle>();
  toggle.targetGraphic = face;
  // Both icons are built active on the same spot; choosing which one shows is left to the holder
  // of the wiring.
  engine::RectTransform& on = HudWidgets::Centered(button.GetSceneObject(), "Haptics On", vec2(0.0f), vec2(76.0f));
  HudWidgets::Picture(on, sprites.vibrateOn, HudWidgets::White);
  engine::RectTransform& off = HudWidgets::Centered(button.GetSceneObject(), "Haptics Off", vec2(0.0f), vec2(76.0f));
  HudWidgets::Picture(off, sprites.vibrateOff, vec4(1.0f, 1.0f, 1.0f, 0.6f));
  built.hapticToggle = toggle;
  wiring.hapticBtn = toggle;
  wiring.hapticOn = on.GetSceneObject();
  wiring.hapticOff = off.GetSceneObject();
}

// Bottom: what to do, and a hand that shows it.
void AddTutorial(engine::SceneObject& canvas, const HudSprites& sprites, RaceHud::Built& built) {
  engine::RectTransform& panel = HudWidgets::Stretch(canvas, "Tutorial Panel");
  engine::SceneObject& object = panel.GetSceneObject();
  engine::RectTransform& caption = HudWidgets::Rect(object, "Caption", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f),
                                                    vec2(0.5f, 0.0f), vec2(0.0f, 190.0f), vec2(820.0f, 190.0f));
  HudWidgets::Picture(caption, sprites.rounded, HudWidgets::Navy, 60.0f, HudSprites::RoundedRadius);
  HudWidgets::ShadowedLabel(caption.GetSceneObject(), "Hold", "Hold to slide", 64.0f, vec2(0.0f, 34.0f),
                            vec2(800.0f, 80.0f));
  HudWidgets::Label(HudWidgets::Centered(caption.GetSceneObject(), "Steer", vec2(0.0f, -42.0f), vec2(800.0f, 60.0f)),
                    "Drag left and right to steer", 44.0f, vec4(0.85f, 0.92f, 1.0f, 1.0f), false);
  // The fingertip is the hand's pivot, so the swipe reads as a touch point moving.
  engine::RectTransform& hand = HudWidgets::Rect(object, "Tutorial Hand", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f),
                                                 vec2(0.43f, 0.92f), vec2(0.0f, 860.0f), vec2(180.0f, 230.0f));
  HudWidgets::Picture(hand, sprites.hand, HudWidgets::White);
  built.hand = hand.GetSceneObject().AddComponent<SwipeTutorialHandController>();
  built.tutorialPanel = object;
}

// The radar: an orange pin turned towards the target, a white disc and a cycling ring.
engine::RectTransform& AddRadar(engine::SceneObject& hud, const HudSprites& sprites,
                                std::vector<engine::Ref<engine::Image>>& images, engine::Ref<engine::Image>& progress) {
  // Anchored to the HUD's bottom-left corner with a centred pivot, so its position is the pin's
  // centre measured from that corner.
  engine::RectTransform& root =
      HudWidgets::Rect(hud, "Radar", vec2(0.0f), vec2(0.0f), vec2(0.5f), vec2(0.0f), vec2(128.0f));
  engine::SceneObject& object = root.GetSceneObject();
  // The list receives pin, disc and ring in this order. The ring also goes out through `progress`,
  // since it is the one whose fill changes.
  images.emplace_back(HudWidgets::Picture(root, sprites.radarPin, HudWidgets::Orange));
  // The pin's disc sits 8 units left of its centre.
  images.emplace_back(HudWidgets::Picture(HudWidgets::Centered(object, "Disc", vec2(-8.0f, 0.0f), vec2(70.0f)),
                                          sprites.circle, HudWidgets::White));
  engine::Image& ring = HudWidgets::Picture(HudWidgets::Centered(object, "Progress", vec2(-8.0f, 0.0f), vec2(60.0f)),
                                            sprites.radarRing, HudWidgets::Orange);
  ring.SetFillMethod(engine::ImageFillMethod::Radial360);
  // An empty ring at first; a fill of 0.25 would show a quarter of the circle.
  ring.SetFillAmount(0.0f);
  images.emplace_back(ring);
  progress = ring;
  return root;
}

}  // namespace

RaceHud::Built RaceHud::Build(engine::Scene& scene, const Options& options) {
  // Held until Build returns. Components here are added first and given their references
  // afterwards, so their Awake must not run in between: the bars' colour changer, for example,
  // reads in Awake the colours that are set one call after it is added.
  engine::Scene::ConstructionScope scope(scene);
  Built built;
  const HudSprites sprites = HudSprites::Load(scene.GetContent(), scene.GetLog(), scene.IsDrawn());

  engine::SceneObject& canvasObject = scene.CreateObject("HUD Canvas");
  built.canvas = canvasObject.AddComponent<engine::Canvas>();
  // Gathers the controller's references while the parts are built; fill in any new field before
  // the SetWiring call below.
  UIController::Wiring wiring;

  engine::SceneObject& hud = HudWidgets::Stretch(canvasObject, "HUD Panel").GetSceneObject();
  built.hudPanel = hud;
  wiring.hudPanel = hud;
  AddTopStrip(hud, sprites, built, wiring);
  RaceHudBars::Built bars = RaceHudBars::Build(hud, sprites, options.botCount, options.racerColors);
  built.playerBar = bars.playerBar;
  built.botBars = bars.botBars;
  built.firstPlace = bars.firstPlace;
  built.bars = bars.bars;
  // The controller gets the forwarding component, not a bar, so it need not know which bar layout
  // is in use.
  wiring.levelProgressController = bars.playerBar;

  std::vector<engine::Ref<engine::Image>> radarImages;
  engine::Ref<engine::Image> radarProgress;
  engine::RectTransform& radarRoot = AddRadar(hud, sprites, radarImages, radarProgress);

  // The tutorial hangs on the canvas, beside the HUD panel and not inside it, so either can be
  // hidden without the other.
  AddTutorial(canvasObject, sprites, built);
  wiring.tutorialPanel = built.tutorialPanel;

  RaceHudPopups::Built popups = RaceHudPopups::Build(canvasObject, sprites);
  built.levelUpPanel = popups.levelUpPanel;
  built.gameOverPanel = popups.gameOverPanel;
  built.nextLevelButton = popups.nextLevelButton;
  built.replayButton = popups.replayButton;
  built.placeText = popups.placeText;
  wiring.levelUpPanel = popups.levelUpPanel;
  wiring.gameOverPanel = popups.gameOverPanel;
  wiring.placeText = popups.placeText;
  wiring.placeImage = popups.placeImage;
  wiring.placeImageWin = sprites.trophy;
  wiring.placeImageLose = sprites.medal;

  // Kept outside the canvas: hiding the HUD panel or a popup then doesn't deactivate the
  // components that live here.
  engine::SceneObject& controllerObject = scene.CreateObject("UI Controller");
  auto& ui = controllerObject.AddComponent<UIController>();
  ui.SetWiring(wiring);
  built.ui = ui;
  built.vibration = controllerObject.AddComponent<VibrationManager>();
  // The click handlers keep this reference and look it up on each click, so a click that finds no
  // controller does nothing.
  const engine::Ref<UIController> controller = ui;
  popups.nextLevelButton->onClick.Subscribe([controller] {
    if (UIController* target = controller.Get()) target->OnNextLevelBtnClick();
  });
  popups.replayButton->onClick.Subscribe([controller] {
    if (UIController* target = controller.Get()) target->OnReplayBtnClick();
  });

  auto& radar = controllerObject.AddComponent<RadarManager>();
  // Only the indicator's parts are set here; until the caller supplies a target and a player, the
  // radar has nothing to point at.
  radar.SetIndicator(radarImages, radarRoot, radarProgress);
  built.radar = radar;
  return built;
}
