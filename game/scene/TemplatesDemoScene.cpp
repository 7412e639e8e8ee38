/*
 * Builds the whole demo in code and connects its components by pointer. The order follows the
 * dependencies: the character comes before the camera rig that chases it, the rig and camera
 * before the joystick that uses them, and the director before the coins that register with it.
 * Small helpers create each group of objects and return the component that Build has to connect
 * further. The caller gets references to the main parts and the number of coins.
 */
#include "game/scene/TemplatesDemoScene.h"

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationCurveLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/input/MouseInputController.h"
#include "game/scene/TemplatesDemoBumper.h"
#include "game/scene/TemplatesDemoCoin.h"
#include "game/scene/TemplatesDemoDirector.h"
#include "game/scene/TemplatesDemoEmoji.h"
#include "game/scene/TemplatesDemoFinger.h"
#include "game/templates/CameraProjector.h"
#include "game/templates/CollectibleHUDCollector.h"
#include "game/templates/EmojiconTooltip.h"
#include "game/templates/FloatingAnimation.h"
#include "game/templates/JoystickControl.h"
#include "game/templates/JoystickMovement.h"
#include "game/templates/MessageTooltip.h"
#include "game/templates/Rotator.h"
#include "game/templates/ScoreGroupUIController.h"
#include "game/templates/ScoreUIController.h"
#include "game/templates/ShakeableTransform.h"
#include "game/templates/SpriteWaveEffect.h"
#include "game/templates/ThirdPersonCameraFollower.h"

using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace {

constexpr vec4 SnowColor{0.88f, 0.92f, 0.97f, 1.0f};
// Shared by the coin discs and the HUD icon, so the counter visibly matches what is collected.
constexpr vec4 GoldColor{1.0f, 0.78f, 0.15f, 1.0f};

// Takes the mesh by value and moves it into a shared pointer of its own, while the material is
// shared with the other shapes. Adds no collider; callers that need one add it to the returned
// object.
engine::SceneObject& Shape(engine::Scene& scene, const char* name, engine::Mesh mesh,
                           const std::shared_ptr<engine::Material>& material, engine::Transform* parent = nullptr) {
  engine::SceneObject& object = scene.CreateObject(name, parent);
  object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), material);
  return object;
}

engine::RigidBody& AddCharacter(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
  engine::SceneObject& character = scene.CreateObject("Character");
  character.SetTag("Player");
  // The capsule is 2 units tall, so a centre at y = 1 stands it on the field, whose top is at y =
  // 0.
  character.GetTransform().SetPosition(vec3(0.0f, 1.0f, 0.0f));
  auto& capsule = character.AddComponent<engine::CapsuleCollider>();
  capsule.friction = 0.0f;  // the joystick sets the ground speed itself
  auto& body = character.AddComponent<engine::RigidBody>();
  // Locking X and Z keeps the capsule from tipping over when it hits something; Y stays free so it
  // can turn to its heading.
  body.SetConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
  Shape(scene, "Body", engine::MeshBuilder::Capsule(0.5f, 2.0f, 24, 8, vec4(0.2f, 0.45f, 0.9f, 1.0f)), lit,
        &character.GetTransform());
  // A nose, so the heading shows.
  engine::SceneObject& nose =
      Shape(scene, "Nose", engine::MeshBuilder::Cone(0.18f, 0.5f, 12, vec4(1.0f, 0.55f, 0.1f, 1.0f)), lit,
            &character.GetTransform());
  nose.GetTransform().SetLocalPosition(vec3(0.0f, 0.45f, 0.5f));
  // Tips the cone's axis from up to forward (+Z), so the nose points the way the character faces.
  nose.GetTransform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
  return body;
}

// Builds a chain of Coin, Bob, Spin and Disc, with one kind of motion on each level so that none
// overwrites another's pose. The trigger and the collector sit on the top object, and the
// collector is also registered with the director, which must therefore exist already.
void AddCoin(engine::Scene& scene, vec3 position, const std::shared_ptr<engine::Material>& lit,
             TemplatesDemoDirector& director) {
  engine::SceneObject& coin = scene.CreateObject("Coin");
  coin.GetTransform().SetPosition(position);
  auto& trigger = coin.AddComponent<engine::SphereCollider>();
  // A trigger reports the touch without blocking, so the character walks through the coin instead
  // of being stopped by it.
  trigger.isTrigger = true;
  // Wider than the 0.45 disc, so a near miss still collects. It sits on the coin itself, so the
  // bobbing does not move it.
  trigger.radius = 0.8f;
  auto& collector = coin.AddComponent<CollectibleHUDCollector>();
  collector.type = ScoreType::Coin;
  collector.SetCollider(&trigger);
  collector.SetNewScale(vec3(0.06f));
  coin.AddComponent<TemplatesDemoCoin>().SetCollector(&collector);
  director.AddCoin(collector);
  // Bobbing and spinning on children, so the flight to the HUD owns the coin's own pose.
  engine::SceneObject& bob = scene.CreateObject("Bob", &coin.GetTransform());
  bob.AddComponent<FloatingAnimation>().SetMotion(engine::Math::Up, 0.25f, 0.6f, engine::Ease::InOutQuad);
  engine::SceneObject& spin = scene.CreateObject("Spin", &bob.GetTransform());
  spin.AddComponent<Rotator>().speedFactor = 120.0f;
  engine::SceneObject& disc =
      Shape(scene, "Disc", engine::MeshBuilder::Cylinder(0.45f, 0.1f, 24, GoldColor), lit, &spin.GetTransform());
  // Lays the cylinder's axis level, so the coin stands on its edge instead of lying flat.
  disc.GetTransform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
}

// A crate whose origin is the middle of its footprint on the ground, so the wave
// around it (placed at its origin) lies on the ground too.
void AddCrate(engine::Scene& scene, vec3 groundPosition, const std::shared_ptr<engine::Material>& lit) {
  constexpr float Size = 1.5f;
  engine::Mesh mesh;
  // The box is built around its centre, so it is raised by half its height, 0.75, to run from y =
  // 0 to y = 1.5.
  engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Box(vec3(Size), vec4(0.62f, 0.42f, 0.22f, 1.0f)),
                              glm::translate(glm::mat4(1.0f), vec3(0.0f, Size * 0.5f, 0.0f)));
  engine::SceneObject& crate = Shape(scene, "Crate", std::move(mesh), lit);
  crate.SetTag("Obstacle");
  crate.GetTransform().SetPosition(groundPosition);
  auto& box = crate.AddComponent<engine::BoxCollider>();
  box.size = vec3(Size);
  // Must match the lift given to the mesh, or the collider would sit half sunk in the ground below
  // the visible crate.
  box.center = vec3(0.0f, Size * 0.5f, 0.0f);
}

// The wave that runs around a bumped crate: a flat sprite just above the ground, and
// a mask of the field's colour over its inside.
SpriteWaveEffect& AddWave(engine::Scene& scene) {
  engine::SceneObject& wave = scene.CreateObject("Sprite Wave");
  auto flat = [&scene, &wave](const char* name, float height) -> engine::SceneObject& {
    engine::SceneObject& object = scene.CreateObject(name, &wave.GetTransform());
    object.GetTransform().SetLocalPosition(vec3(0.0f, height, 0.0f));
    // Sprites are upright by default; a quarter turn about X lays them on the ground.
    object.GetTransform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
    return object;
  };
  engine::SceneObject& sprite = flat("Wave", 0.02f);
  auto& spriteRenderer = sprite.AddComponent<engine::SpriteRenderer>();
  // The 0.01 steps in height keep the field, the wave and the mask from sharing a plane, where
  // they would flicker, and put the mask above the wave.
  engine::SceneObject& mask = flat("Mask", 0.03f);
  // White like the lit field around it.
  mask.AddComponent<engine::SpriteRenderer>().SetColor(vec4(1.0f));
  auto& effect = wave.AddComponent<SpriteWaveEffect>();
  effect.SetParts(&spriteRenderer, &sprite, &mask);
  // The second colour has alpha 0, so the wave is invisible by the time it reaches that colour.
  effect.SetColors(vec4(1.0f, 0.85f, 0.2f, 0.95f), vec4(1.0f, 0.4f, 0.1f, 0.0f));
  effect.SetScaling(1.6f, 0.8f);
  return effect;
}

// The character's mood bubble, above its head: a round bubble with the face in front.
EmojiconTooltip& AddEmoji(engine::Scene& scene, engine::Transform& character) {
  engine::SceneObject& emoji = scene.CreateObject("Emoji", &character);
  // Measured from the character's centre, so this is 3 units above the ground at the start and 1
  // unit above the capsule's top. As a child, the bubble moves along with the character.
  emoji.GetTransform().SetLocalPosition(vec3(0.0f, 2.0f, 0.0f));
  auto& bubble = scene.CreateObject("Bubble", &emoji.GetTransform()).AddComponent<engine::SpriteRenderer>();
  bubble.SetSprite(TemplatesDemoEmoji::Bubble());
  // The 64-pixel image comes out about 1.14 units wide. The face, at 80 pixels per unit, is 0.8
  // wide, which leaves a border of bubble around it.
  bubble.pixelsPerUnit = 56.0f;
  engine::SceneObject& iconObject = scene.CreateObject("Face", &emoji.GetTransform());
  iconObject.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, -0.02f));
  auto& icon = iconObject.AddComponent<engine::SpriteRenderer>();
  icon.pixelsPerUnit = 80.0f;
  // Draws the face after the bubble, so the order of two transparent sprites this close together
  // does not depend on their distance to the camera.
  icon.sortingOrder = 1;
  auto& tooltip = emoji.AddComponent<EmojiconTooltip>();
  tooltip.SetMessageBg(&bubble);
  tooltip.SetIcon(&icon);
  tooltip.SetDurations(0.15f, 0.8f, 0.3f);
  tooltip.SetEmojiGroups({{EmojiconReactionType::Happy, {TemplatesDemoEmoji::Happy()}},
                          {EmojiconReactionType::Surprised, {TemplatesDemoEmoji::Surprised()}}});
  return tooltip;
}

// Creates a rectangle pinned to a single point of its parent. Both anchors are the same, so the
// size delta is the real size and the position is an offset from that point, with y going up. An
// anchor of (0, 1) is the top-left corner, which is why the counter has a negative y.
engine::RectTransform& UiRect(engine::Scene& scene, const char* name, engine::Transform& parent, vec2 anchor, vec2 size,
                              vec2 position) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// The HUD: the coin counter at the top-left and the tooltip bubble at the top.
MessageTooltip& AddHud(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("HUD");
  canvas.AddComponent<engine::Canvas>();
  auto& group = canvas.AddComponent<ScoreGroupUIController>();

  engine::RectTransform& counterRect = UiRect(scene, "Coin Counter", canvas.GetTransform(), vec2(0.0f, 1.0f),
                                              vec2(320.0f, 130.0f), vec2(200.0f, -110.0f));
  auto& counter = counterRect.GetSceneObject().AddComponent<ScoreUIController>();
  counter.type = ScoreType::Coin;
  engine::RectTransform& icon =
      UiRect(scene, "Icon", counterRect.GetTransform(), vec2(0.0f, 0.5f), vec2(110.0f), vec2(60.0f, 0.0f));
  icon.GetSceneObject().AddComponent<engine::Image>().SetColor(GoldColor);
  engine::RectTransform& text =
      UiRect(scene, "Count", counterRect.GetTransform(), vec2(0.0f, 0.5f), vec2(180.0f, 120.0f), vec2(135.0f, 0.0f));
  // Pivot on the left edge, so the count pops away from the icon, not over it.
  text.SetPivot(vec2(0.0f, 0.5f));
  auto& label = text.GetSceneObject().AddComponent<engine::TextLabel>();
  label.SetFontSize(84.0f);
  label.SetHorizontalAlignment(engine::HorizontalAlignment::Left);
  label.SetColor(vec4(0.1f, 0.15f, 0.3f, 1.0f));
  counter.SetImageTransform(&icon.GetSceneObject());
  counter.SetScoreText(&label);
  // Comes after the counter has been added and given its type and parts; any earlier there would
  // be no counter to collect.
  group.CollectScoreUIControllers();

  engine::RectTransform& bubble =
      UiRect(scene, "Tooltip", canvas.GetTransform(), vec2(0.5f, 1.0f), vec2(860.0f, 150.0f), vec2(0.0f, -330.0f));
  bubble.GetSceneObject().AddComponent<engine::Image>().SetColor(vec4(1.0f, 1.0f, 1.0f, 0.92f));
  engine::RectTransform& bubbleText =
      UiRect(scene, "Message", bubble.GetTransform(), vec2(0.5f), vec2(800.0f, 120.0f), vec2(0.0f));
  auto& message = bubbleText.GetSceneObject().AddComponent<engine::TextLabel>();
  message.SetFontSize(56.0f);
  message.SetColor(vec4(0.1f, 0.1f, 0.15f, 1.0f));
  auto& tooltip = bubble.GetSceneObject().AddComponent<MessageTooltip>();
  tooltip.SetMessageText(&message);
  tooltip.SetScaleFactor(1.0f);
  // At this rate the 18 characters of "Collect the coins!" come to 0.9 seconds.
  tooltip.SetMessageDurationPerCharacter(0.05f);
  return tooltip;
}

}  // namespace

TemplatesDemoScene::Built TemplatesDemoScene::Build(engine::Scene& scene, const Options& options) {
  // Holds back the creation steps until this function returns, so components can be added first
  // and connected later. Without it a component could start before its references are set.
  engine::Scene::ConstructionScope scope(scene);
  Built built;
  scene.GetTimeSettings().targetFrameRate = 60;
  // One material serves all the solid shapes, so changing it changes the field, character, coins
  // and crates together.
  const auto lit =
      std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));

  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles(vec3(50.0f, -30.0f, 0.0f));
  sun.AddComponent<engine::Light>();

  engine::SceneObject& ground =
      Shape(scene, "Field", engine::MeshBuilder::Box(vec3(40.0f, 1.0f, 40.0f), SnowColor), lit);
  // With a thickness of 1 this puts the walking surface at y = 0, the level the crates and waves
  // are placed on. The field spans z from -12 to 28.
  ground.GetTransform().SetPosition(vec3(0.0f, -0.5f, 8.0f));
  ground.AddComponent<engine::BoxCollider>().size = vec3(40.0f, 1.0f, 40.0f);

  engine::RigidBody& character = AddCharacter(scene, lit);
  built.character = character;
  // Has no director yet; it is connected further down, once the director exists.
  character.GetSceneObject().AddComponent<TemplatesDemoBumper>();

  // The rig chases the character; the camera sits on its child so the shake can
  // overwrite the child's local pose.
  engine::SceneObject& rig = scene.CreateObject("Camera Rig");
  // Equals the character's start (0, 1, 0) plus the follow offset (0, 5, -9), so the rig begins in
  // place instead of sweeping in. Change these values together.
  rig.GetTransform().SetPosition(vec3(0.0f, 6.0f, -9.0f));
  auto& follower = rig.AddComponent<ThirdPersonCameraFollower>();
  follower.UpdateTarget(&character.GetSceneObject());
  follower.SetOffset(vec3(0.0f, 5.0f, -9.0f));
  follower.SetShift(vec3(0.0f, 0.5f, 0.0f));
  follower.SetMinMaxY(FloatRange(3.0f, 7.0f));
  follower.SetLookAtOffset(0.5f);
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
  cameraObject.SetTag("MainCamera");
  auto& shake = cameraObject.AddComponent<ShakeableTransform>();
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = vec4(0.62f, 0.78f, 0.93f, 1.0f);
  built.camera = camera;
  scene.CreateObject("Camera Projector").AddComponent<CameraProjector>().SetCamera(&camera);

  engine::SceneObject& input = scene.CreateObject("Finger");
  auto& finger = input.AddComponent<MouseInputController>();
  finger.SetCamera(&camera);
  finger.IsInputEnabled = true;
  auto& joystick = input.AddComponent<JoystickControl>();
  joystick.SetInputController(&finger);
  // Gets the rig rather than the camera object, because the shake overwrites the camera's local
  // pose and would otherwise disturb the steering directions.
  joystick.SetCameraTransform(&rig);
  built.joystick = joystick;
  auto& movement = character.GetSceneObject().AddComponent<JoystickMovement>();
  movement.SetJoystickControl(&joystick);
  movement.SetRigidbody(&character);
  movement.SetSpeed(6.0f);
  // The curve is optional: if it cannot be loaded, the movement keeps the speed factor it was
  // created with.
  if (std::optional<engine::AnimationCurve> curve =
          engine::AnimationCurveLoader::Load(scene.GetContent(), "curves/joystick_speed.json", scene.GetLog()))
    movement.SetSpeedFactor(*curve);

  auto& director = scene.CreateObject("Demo Director").AddComponent<TemplatesDemoDirector>();
  built.director = director;
  director.SetTooltip(&AddHud(scene), {"Drag anywhere to walk.", "Collect the coins!"});
  director.SetShake(&shake);
  director.SetWave(&AddWave(scene));
  director.SetEmoji(&AddEmoji(scene, character.GetTransform()));
  // Relies on the bumper added above; the lookup is used without a null check, so that component
  // must stay on the character.
  character.GetSceneObject().GetComponent<TemplatesDemoBumper>()->SetDirector(&director);

  // A line of coins straight ahead with crates behind it, and a ring of coins around.
  for (int i = 0; i < 5; ++i) AddCoin(scene, vec3(0.0f, 1.0f, 4.0f + 3.0f * static_cast<float>(i)), lit, director);
  for (int i = 0; i < 8; ++i) {
    // The half-step start of 22.5 degrees keeps the ring off the line of coins at x = 0. The first
    // coin lands near x = 3.8, z = 17.2.
    const float angle = 45.0f * static_cast<float>(i) + 22.5f;
    const vec3 p = engine::Math::AngleAxis(angle, engine::Math::Up) * vec3(0.0f, 0.0f, 10.0f);
    AddCoin(scene, vec3(p.x, 1.0f, p.z + 8.0f), lit, director);
  }
  // 5 in the line plus 8 in the ring, counted by hand; update it when either loop changes.
  built.coinCount = 13;
  // Crates 1.5 wide at a spacing of 1.8 leave gaps of 0.3, too narrow for the character, so the
  // row acts as a wall behind the last coin at z = 16.
  for (float x : {-1.8f, 0.0f, 1.8f}) AddCrate(scene, vec3(x, 0.0f, 21.0f), lit);
  AddCrate(scene, vec3(-9.0f, 0.0f, 2.0f), lit);
  AddCrate(scene, vec3(9.0f, 0.0f, 14.0f), lit);

  if (options.scriptedPointer) scene.CreateObject("Scripted Finger").AddComponent<TemplatesDemoFinger>();
  return built;
}
