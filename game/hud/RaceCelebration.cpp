/*
 * Creates the win effects and the level colouring, then ties the effects to the level events.
 * Build hangs the text and the confetti sources on the camera, so they move with the view, and
 * returns references to the components that control them. Bind takes that result and subscribes
 * two handlers, one that starts the effects and one that ends them. Call Build first, and Bind
 * once per level manager, as each call adds another pair of handlers.
 */
#include "game/hud/RaceCelebration.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelManager.h"

using engine::vec3;
using engine::vec4;

std::vector<std::string> RaceCelebration::PraiseTexts() {
  return {"Awesome!", "Great Ride!", "Unstoppable!", "Ice Cold!", "Brilliant!", "Super Slide!"};
}

std::vector<LevelColors> RaceCelebration::GroundColors() {
  // Each: the snow's tint, its shade, the sky's horizon (and fog), the sky overhead.
  // The snow stays a clear step darker and more coloured than the white road, so the
  // road, its blue ice and the dark penguins keep their contrast on every one.
  return {
      // Cool blue.
      LevelColors{vec4(0.78f, 0.86f, 0.98f, 1.0f), vec4(0.58f, 0.7f, 0.95f, 1.0f), vec4(0.8f, 0.88f, 0.97f, 1.0f),
                  vec4(0.3f, 0.55f, 0.88f, 1.0f)},
      // Lavender dusk.
      LevelColors{vec4(0.87f, 0.83f, 0.97f, 1.0f), vec4(0.68f, 0.64f, 0.92f, 1.0f), vec4(0.92f, 0.86f, 0.93f, 1.0f),
                  vec4(0.42f, 0.45f, 0.8f, 1.0f)},
      // Warm morning.
      LevelColors{vec4(0.99f, 0.92f, 0.85f, 1.0f), vec4(0.76f, 0.74f, 0.93f, 1.0f), vec4(0.99f, 0.91f, 0.84f, 1.0f),
                  vec4(0.38f, 0.62f, 0.92f, 1.0f)},
      // Mint.
      LevelColors{vec4(0.78f, 0.94f, 0.9f, 1.0f), vec4(0.55f, 0.78f, 0.84f, 1.0f), vec4(0.82f, 0.94f, 0.95f, 1.0f),
                  vec4(0.22f, 0.62f, 0.8f, 1.0f)},
      // Rose dawn.
      LevelColors{vec4(0.97f, 0.86f, 0.9f, 1.0f), vec4(0.72f, 0.66f, 0.9f, 1.0f), vec4(0.98f, 0.87f, 0.88f, 1.0f),
                  vec4(0.45f, 0.5f, 0.85f, 1.0f)},
  };
}

RaceCelebration::Built RaceCelebration::Build(engine::SceneObject& cameraObject,
                                              std::shared_ptr<engine::Material> ground,
                                              std::shared_ptr<engine::Material> sky) {
  engine::Scene& scene = cameraObject.GetScene();
  Built built;
  engine::SceneObject& textHolder = scene.CreateObject("Win Text", &cameraObject.GetTransform());
  // Just above the middle of the view, below the HUD's bars.
  textHolder.GetTransform().SetLocalPosition(vec3(0.0f, 0.9f, 9.0f));
  auto& text = scene.CreateObject("Praise", &textHolder.GetTransform()).AddComponent<engine::TextLabel3D>();
  text.characterSize = 0.9f;
  text.color = vec4(1.0f, 0.82f, 0.2f, 1.0f);
  // The label starts disabled so that no text is in view before the first win.
  text.SetEnabled(false);
  auto& winText = textHolder.AddComponent<WinTextController>();
  winText.SetText(text, 10, PraiseTexts());
  built.winText = winText;

  // Three bursts from below the view, fanned out, in the HUD's gold, pink and sky blue.
  const vec4 colors[] = {{1.0f, 0.78f, 0.2f, 1.0f}, {1.0f, 0.42f, 0.6f, 1.0f}, {0.35f, 0.75f, 1.0f, 1.0f}};
  const float sides[] = {-3.5f, 0.0f, 3.5f};
  std::vector<engine::Ref<engine::ParticleSystem>> sources;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& object = scene.CreateObject("Confetti", &cameraObject.GetTransform());
    object.GetTransform().SetLocalPosition(vec3(sides[i], -3.0f, 10.0f));
    // The yaw follows the sideways offset: the sources at -3.5, 0 and 3.5 turn by 21, 0 and -21
    // degrees.
    object.GetTransform().SetLocalEulerAngles(vec3(-70.0f, sides[i] * -6.0f, 0.0f));
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    // Without this the confetti would go off as soon as the scene starts instead of waiting for
    // Play.
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 1.5f;
    burst.emissionRate = 25.0f;
    // 45 pieces at once, then 25 per second for 1.5 seconds, about 82 from each source. The last
    // ones vanish some 3.3 seconds after the start.
    burst.bursts = {engine::ParticleBurst{0.0f, 45}};
    burst.startSpeed = 9.0f;
    burst.startLifetime = 1.8f;
    burst.startSize = 0.22f;
    burst.startColor = colors[i];
    burst.coneAngle = 28.0f;
    burst.gravityModifier = 0.7f;
    sources.emplace_back(burst);
  }
  // This object needs no place on the camera: it only refers to the sources, which are the
  // camera's children.
  auto& winAnim = scene.CreateObject("Win Anim").AddComponent<WinAnimPlayer>();
  winAnim.SetSources(sources);
  built.winAnim = winAnim;

  // With no ground material `built.view` stays empty, so its users must check it, and a sky
  // material passed alone has no effect.
  if (ground) {
    auto& view = scene.CreateObject("Level Colors").AddComponent<ViewManager>();
    view.SetGround(std::move(ground), GroundColors());
    view.SetSky(std::move(sky));
    built.view = view;
  }
  return built;
}

void RaceCelebration::Bind(const Built& celebration, LevelManager& levelManager) {
  const engine::Ref<WinTextController> winText = celebration.winText;
  const engine::Ref<WinAnimPlayer> winAnim = celebration.winAnim;
  // The handlers copy the two references, so they don't depend on `celebration` staying alive, and
  // they test each one when the event fires.
  levelManager.LevelUpEvent.Subscribe([winText, winAnim](int) {
    if (WinTextController* text = winText.Get()) text->ShowText();
    if (WinAnimPlayer* anim = winAnim.Get()) anim->Play();
  });
  levelManager.LevelLoadingFinishedEvent.Subscribe([winText, winAnim](LevelEnvironment*) {
    if (WinTextController* text = winText.Get()) text->HideText();
    if (WinAnimPlayer* anim = winAnim.Get()) anim->Stop();
  });
}
