/*
 * Builds the sound side of a race in two separate steps. Add puts the shared sound components on
 * one object and a controller on each penguin's root. AddSoundSwitch derives a second toggle from
 * the place and size of the haptics one, and returns it instead of filling the soundToggle of
 * Built. Both keep a construction scope open from before their first object until they return.
 */
#include "game/scene/RaceSounds.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/ButtonClickSounds.h"
#include "game/audio/PenguinSoundController.h"
#include "game/audio/RaceSoundController.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSwitch.h"
#include "game/hud/HudSprites.h"
#include "game/hud/HudWidgets.h"

using engine::vec2;
using engine::vec4;

RaceSounds::Built RaceSounds::Add(engine::Scene& scene, const std::vector<PenguinParts>& penguins) {
  engine::Scene::ConstructionScope scope(scene);
  Built built;
  engine::SceneObject& object = scene.CreateObject("Sound");
  built.sound = object.AddComponent<SoundManager>();
  built.clicks = object.AddComponent<ButtonClickSounds>();
  built.race = object.AddComponent<RaceSoundController>();
  for (std::size_t i = 0; i < penguins.size(); ++i) {
    auto& controller = penguins[i].root->AddComponent<PenguinSoundController>();
    controller.Setup(penguins[i]);
    controller.SetIsPlayer(i == 0);
    // Bots get volume 0.4 and the player's root as listener; the player, at index 0, keeps the
    // controller's defaults for both.
    if (i > 0) {
      controller.SetVolume(BotVolume);
      controller.SetListener(penguins[0].root);
    }
    built.penguins.emplace_back(controller);
  }
  return built;
}

engine::Ref<engine::Toggle> RaceSounds::AddSoundSwitch(engine::Scene& scene, engine::Toggle& hapticToggle) {
  engine::Scene::ConstructionScope scope(scene);
  const HudSprites sprites = HudSprites::Load(scene.GetContent(), scene.GetLog(), scene.IsDrawn());
  engine::Transform* parent = hapticToggle.GetTransform().GetParent();
  // The new switch becomes a sibling of the haptics switch, or its child when that one has no
  // parent.
  engine::SceneObject& hud = parent ? parent->GetSceneObject() : hapticToggle.GetSceneObject();
  auto* haptic = hapticToggle.GetSceneObject().GetComponent<engine::RectTransform>();
  const vec2 size = haptic ? haptic->GetSizeDelta() : vec2(112.0f);
  // With the fallback values the sound switch lands at x = -44 - (112 + 24) = -180 and y = -58.
  const vec2 position = haptic ? haptic->GetAnchoredPosition() : vec2(-44.0f, -58.0f);
  // One switch width and a gap to the left of the haptics switch.
  engine::RectTransform& button = HudWidgets::Rect(hud, "Sound Switch", vec2(1.0f, 1.0f), vec2(1.0f, 1.0f),
                                                   vec2(1.0f, 1.0f), position - vec2(size.x + 24.0f, 0.0f), size);
  engine::Image& face = HudWidgets::Picture(button, sprites.circle, HudWidgets::Navy);
  face.SetRaycastTarget(true);
  auto& toggle = button.GetSceneObject().AddComponent<engine::Toggle>();
  toggle.targetGraphic = face;
  // Both icons are centred on the same spot; SoundSwitch receives them as its on and off looks.
  engine::RectTransform& on = HudWidgets::Centered(button.GetSceneObject(), "Sound On", vec2(0.0f), vec2(76.0f));
  HudWidgets::Picture(on, sprites.soundOn, HudWidgets::White);
  engine::RectTransform& off = HudWidgets::Centered(button.GetSceneObject(), "Sound Off", vec2(0.0f), vec2(76.0f));
  HudWidgets::Picture(off, sprites.soundOff, vec4(1.0f, 1.0f, 1.0f, 0.6f));
  auto& soundSwitch = button.GetSceneObject().AddComponent<SoundSwitch>();
  soundSwitch.SetToggle(toggle);
  soundSwitch.SetLooks(on.GetSceneObject(), off.GetSceneObject());
  return toggle;
}
