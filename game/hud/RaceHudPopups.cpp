/*
 * Assembles the two result cards from HudWidgets pieces and returns references to the parts that
 * have to be reached later. AddShell makes the frame both popups share, and Build then fills the
 * panel it gets back with that popup's own content. Pieces are created from back to front, shadow
 * before face and rays before trophy, so keep that order when adding one. Each popup ends the same
 * way: its root gets a PopupAppearAnimation, is switched off and is stored in the result.
 */
#include "game/hud/RaceHudPopups.h"

#include <string>

#include "game/hud/HudWidgets.h"
#include "game/hud/PopupAppearAnimation.h"

using engine::vec2;
using engine::vec4;

namespace {

// Dark blue at 62 % opacity, so the race stays faintly visible behind the card.
constexpr vec4 Backdrop{0.03f, 0.06f, 0.16f, 0.62f};

// What Build still needs once the frame exists: the root to animate and switch off, the panel to
// parent content to, and the two parts the animation moves. These are plain pointers for use while
// Build runs; anything kept longer goes into the Refs of Built.
struct Shell {
  engine::SceneObject* root;
  engine::SceneObject* panel;
  engine::Image* backdrop;
  engine::RectTransform* panelRect;
};

// A full-screen popup: dimmed backdrop that catches touches, a white card with a
// shadow and a coloured title ribbon across its top edge.
Shell AddShell(engine::SceneObject& canvas, const HudSprites& sprites, const std::string& name,
               const std::string& title, vec4 ribbonColor, vec2 cardSize) {
  engine::RectTransform& root = HudWidgets::Stretch(canvas, name);
  engine::Image& backdrop =
      HudWidgets::Picture(HudWidgets::Stretch(root.GetSceneObject(), "Backdrop"), nullptr, Backdrop);
  backdrop.SetRaycastTarget(true);
  // Sits 60 below the centre to make room for the ribbon above it. A card 1020 tall spans -570 to
  // 450, and the ribbon reaches up to 525, so the whole is nearly centred.
  engine::RectTransform& card = HudWidgets::Centered(root.GetSceneObject(), "Card", vec2(0.0f, -60.0f), cardSize);
  engine::SceneObject& panel = card.GetSceneObject();
  // 45 larger than the card on each side and 22 lower, so it shows 67 below the card but only 23
  // above.
  HudWidgets::Picture(HudWidgets::Centered(panel, "Shadow", vec2(0.0f, -22.0f), cardSize + vec2(90.0f)), sprites.shadow,
                      vec4(0.0f, 0.0f, 0.0f, 0.45f), 90.0f);
  HudWidgets::Picture(HudWidgets::Stretch(panel, "Face"), sprites.rounded, HudWidgets::White, 64.0f,
                      HudSprites::RoundedRadius);
  // Positions are measured from the card's centre, so half the height is its top edge: 510 for a
  // height of 1020. The ribbon, 150 tall, lies half on the card and half above it.
  const vec2 ribbonAt(0.0f, cardSize.y * 0.5f);
  HudWidgets::Picture(HudWidgets::Centered(panel, "Ribbon Shadow", ribbonAt + vec2(0.0f, -10.0f), vec2(740.0f, 150.0f)),
                      sprites.rounded, vec4(0.0f, 0.0f, 0.0f, 0.18f), 75.0f, HudSprites::RoundedRadius);
  HudWidgets::Picture(HudWidgets::Centered(panel, "Ribbon", ribbonAt, vec2(720.0f, 150.0f)), sprites.rounded,
                      ribbonColor, 75.0f, HudSprites::RoundedRadius);
  HudWidgets::ShadowedLabel(panel, "Title", title, 70.0f, ribbonAt + vec2(0.0f, 4.0f), vec2(700.0f, 120.0f));
  return {&root.GetSceneObject(), &panel, &backdrop, &card};
}

}  // namespace

RaceHudPopups::Built RaceHudPopups::Build(engine::SceneObject& canvas, const HudSprites& sprites) {
  Built built;
  {
    const Shell shell =
        AddShell(canvas, sprites, "Level Complete Popup", "Level Complete!", HudWidgets::Gold, vec2(860.0f, 1020.0f));
    engine::SceneObject& panel = *shell.panel;
    // Shares its centre with the trophy below, which is less than half as wide, so the rays stick
    // out all round it.
    engine::RectTransform& rays = HudWidgets::Centered(panel, "Rays", vec2(0.0f, 170.0f), vec2(700.0f));
    HudWidgets::Picture(rays, sprites.rays, vec4(1.0f, 0.8f, 0.25f, 0.55f));
    // The sign mirrors both position and tilt: the left star is at x -230 turned by 16 degrees,
    // the right one at 230 turned by -16.
    for (float side : {-1.0f, 1.0f}) {
      engine::RectTransform& star = HudWidgets::Centered(panel, side < 0.0f ? "Star Left" : "Star Right",
                                                         vec2(side * 230.0f, 260.0f), vec2(84.0f));
      star.SetLocalRotation(-side * 16.0f);
      HudWidgets::Picture(star, sprites.star, HudWidgets::Gold);
    }
    engine::RectTransform& trophy = HudWidgets::Centered(panel, "Place Image", vec2(0.0f, 170.0f), vec2(330.0f));
    built.placeImage = HudWidgets::Picture(trophy, sprites.trophy, HudWidgets::White);
    // Left empty because the wording depends on the finishing place; the returned reference lets
    // it be filled in then.
    built.placeText =
        HudWidgets::Label(HudWidgets::Centered(panel, "Place Text", vec2(0.0f, -80.0f), vec2(800.0f, 130.0f)), "",
                          104.0f, HudWidgets::Ink, true);
    HudWidgets::Label(HudWidgets::Centered(panel, "Praise", vec2(0.0f, -180.0f), vec2(800.0f, 70.0f)),
                      "You beat every racer!", 46.0f,
                      vec4(HudWidgets::Ink.x, HudWidgets::Ink.y, HudWidgets::Ink.z, 0.7f), false);
    // No click handler is attached here; the button is returned so that one can be.
    built.nextLevelButton =
        HudWidgets::PushButton(panel, "Next Level Button", "Next Level", sprites.button, sprites.shadow,
                               HudWidgets::Green, vec2(0.0f, -345.0f), vec2(600.0f, 170.0f));
    // The animation gets its parts before the root is switched off, so activating the root later
    // is enough to show a complete popup.
    shell.root->AddComponent<PopupAppearAnimation>().SetParts(*shell.backdrop, *shell.panelRect, rays);
    shell.root->SetActive(false);
    built.levelUpPanel = *shell.root;
  }
  {
    // The card is 80 shorter than the other one, so the button sits higher, at -310, to stay clear
    // of the bottom edge at -470.
    const Shell shell = AddShell(canvas, sprites, "Game Over Popup", "So Close!", vec4(0.36f, 0.55f, 0.95f, 1.0f),
                                 vec2(860.0f, 940.0f));
    engine::SceneObject& panel = *shell.panel;
    HudWidgets::Picture(HudWidgets::Centered(panel, "Medal", vec2(0.0f, 150.0f), vec2(300.0f)), sprites.medal,
                        HudWidgets::White);
    HudWidgets::Label(HudWidgets::Centered(panel, "Verdict", vec2(0.0f, -60.0f), vec2(800.0f, 90.0f)),
                      "Only first place wins", 60.0f, HudWidgets::Ink, true);
    HudWidgets::Label(HudWidgets::Centered(panel, "Hint", vec2(0.0f, -140.0f), vec2(800.0f, 70.0f)),
                      "Ride the ice behind the others", 44.0f,
                      vec4(HudWidgets::Ink.x, HudWidgets::Ink.y, HudWidgets::Ink.z, 0.7f), false);
    built.replayButton = HudWidgets::PushButton(panel, "Replay Button", "Replay", sprites.button, sprites.shadow,
                                                HudWidgets::Orange, vec2(0.0f, -310.0f), vec2(600.0f, 170.0f));
    // This card has no rays, hence the null last part.
    shell.root->AddComponent<PopupAppearAnimation>().SetParts(*shell.backdrop, *shell.panelRect, nullptr);
    shell.root->SetActive(false);
    built.gameOverPanel = *shell.root;
  }
  return built;
}
