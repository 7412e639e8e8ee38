#include "game/scene/RaceScene.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraFollower.h"
#include "game/camera/CameraFraming.h"
#include "game/camera/CameraShake.h"
#include "game/camera/SpeedLines.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelGroundMaterial.h"
#include "game/flow/LevelLibrary.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayersManager.h"
#include "game/hud/RaceCelebration.h"
#include "game/hud/RaceHud.h"
#include "game/input/MouseInputController.h"
#include "game/paint/PaintManager.h"
#include "game/paint/TrailPainter.h"
#include "game/penguin/BotInputController.h"
#include "game/penguin/BotPenguin.h"
#include "game/penguin/PenguinDataLoader.h"
#include "game/penguin/PenguinFactory.h"
#include "game/penguin/PlayerPenguin.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/BotRoster.h"
#include "game/scene/LevelBotTuning.h"
#include "game/scene/RaceResultReporter.h"
#include "game/world/WorldBackdrop.h"
#include "game/world/WorldMaterials.h"

using engine::SceneObject;
using engine::vec3;
using engine::vec4;

namespace {

// The stun stars over the head and the burst at a hit, on the penguin's view.
void AddParticles(engine::Scene& scene, const PenguinParts& parts, PenguinCharacter& character) {
  SceneObject& stun = scene.CreateObject("Stun Particle", &parts.view->GetTransform());
  stun.GetTransform().SetLocalPosition(vec3(0.0f, 2.4f, 0.0f));
  auto& stunParticle = stun.AddComponent<engine::ParticleSystem>();
  stunParticle.playOnAwake = false;
  stunParticle.emissionRate = 14.0f;
  stunParticle.startSpeed = 1.2f;
  stunParticle.startLifetime = 0.7f;
  stunParticle.startSize = 0.25f;
  stunParticle.startColor = vec4(1.0f, 0.9f, 0.3f, 1.0f);
  character.SetStunParticle(stunParticle);

  SceneObject& hit = scene.CreateObject("Hit Particle");
  auto& hitParticle = hit.AddComponent<engine::ParticleSystem>();
  hitParticle.playOnAwake = false;
  hitParticle.loop = false;
  hitParticle.duration = 0.15f;
  hitParticle.emissionRate = 200.0f;
  hitParticle.startSpeed = 6.0f;
  hitParticle.startLifetime = 0.5f;
  hitParticle.startSize = 0.3f;
  hitParticle.coneAngle = 80.0f;
  hitParticle.startColor = vec4(1.0f, 1.0f, 1.0f, 1.0f);
  character.SetHitParticle(hitParticle);
}

struct TuningSets {
  PenguinData inLevel, outOfLevel, onFinish;
};

TuningSets LoadTuning(const engine::ContentRoot& content, const char* prefix, engine::Log& log) {
  const std::string p(prefix);
  return {PenguinDataLoader::LoadNamed(content, p + "_in_level", log),
          PenguinDataLoader::LoadNamed(content, p + "_out_of_level", log),
          PenguinDataLoader::LoadNamed(content, p + "_on_finish", log)};
}

}  // namespace

RaceScene::Built RaceScene::Build(engine::Scene& scene, const Options& options) {
  engine::Scene::ConstructionScope scope(scene);
  Built built;
  engine::Log& log = scene.GetLog();

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles(vec3(50.0f, -30.0f, 0.0f));
  sun.AddComponent<engine::Light>();
  // The sky and the mountain ring are only seen (no colliders); their meshes take a
  // good part of the start-up, so a scene that is not drawn has none.
  if (scene.IsDrawn()) WorldBackdrop::Build(scene);

  // The rig's camera draws nothing: the view camera below shows the race.
  SceneObject& cameraObject = scene.CreateObject("Camera Rig");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.SetEnabled(false);
  built.camera = camera;
  SceneObject& viewObject = scene.CreateObject("Main Camera");
  viewObject.SetTag("MainCamera");
  auto& viewCamera = viewObject.AddComponent<engine::Camera>();
  built.viewCamera = viewCamera;
  // The view clears to the horizon colour. The sky dome reaches only a little below
  // the horizon, where the world covers the view, and fades into that colour at its
  // rim: a clear costs a software rasterizer far less than a dome walked behind the
  // whole ground.
  camera.clearColor = viewCamera.clearColor = true;
  camera.backgroundColor = viewCamera.backgroundColor = engine::vec4(WorldBackdrop::HorizonColor, 1.0f);

  auto& gameManager = scene.CreateObject("Game Manager").AddComponent<GameManager>();
  built.gameManager = gameManager;

  SceneObject& levelObject = scene.CreateObject("Level Manager");
  auto& provider = levelObject.AddComponent<LevelDataProvider>();
  auto& loader = levelObject.AddComponent<LevelLoader>();
  auto& detector = levelObject.AddComponent<LevelCompleteDetector>();
  auto& levelManager = levelObject.AddComponent<LevelManager>();
  detector.SetGameManager(gameManager);
  levelManager.SetLevelLoader(loader);
  levelManager.SetLevelDataProvider(provider);
  levelManager.SetLevelCompleteDetector(detector);
  LevelLibrary::Result levels = LevelLibrary::Load(options.contentRoot, log, options.levelList);
  provider.SetLevelData(std::move(levels.levels));
  provider.SetFallbackLevel(LevelLibrary::Fallback());
  provider.SetFixedLevelIndex(options.fixedLevelIndex);
  built.levelManager = levelManager;
  built.levelDataProvider = provider;

  SceneObject& container = scene.CreateObject("Level Container");
  loader.SetLevelContainer(container);
  built.levelContainer = container;

  scene.CreateObject("Paint Manager").AddComponent<PaintManager>();

  // The player first, then the bots: the players list fixes the start positions.
  auto& players = scene.CreateObject("Players Manager").AddComponent<PlayersManager>();
  built.playersManager = players;
  const BotRoster roster = BotRoster::Load(options.contentRoot, log);
  const TuningSets playerTuning = LoadTuning(scene.GetContent(), "player", log);
  const TuningSets botTuning = LoadTuning(scene.GetContent(), "bot", log);
  std::vector<engine::Ref<PenguinCharacter>> characters;
  // Each racer wears its progress bar's colour; only the player's penguin wears the hat.
  RaceHud::Options hudOptions;
  hudOptions.racerColors.resize(1);
  const std::shared_ptr<const engine::Model> penguinModel = PenguinFactory::LoadModel(scene);
  const std::shared_ptr<const engine::Model> farPenguinModel = PenguinFactory::LoadFarModel(scene);

  PenguinFactory::Options playerOptions;
  playerOptions.name = "Player Penguin";
  playerOptions.displayName = "You";
  playerOptions.model = penguinModel;
  playerOptions.farModel = farPenguinModel;
  playerOptions.accentColor = hudOptions.racerColors[0];
  PenguinParts player = PenguinFactory::Build(scene, playerOptions);
  if (auto* mouse = dynamic_cast<MouseInputController*>(player.input.Get())) mouse->SetCamera(camera);
  auto& playerCharacter = player.root->AddComponent<PlayerPenguin>();
  playerCharacter.SetParts(player);
  playerCharacter.SetTuning(playerTuning.inLevel, playerTuning.outOfLevel, playerTuning.onFinish);
  playerCharacter.SetName("You");
  AddParticles(scene, player, playerCharacter);
  characters.emplace_back(playerCharacter);
  built.penguins.push_back(player);

  const int bots = std::min<int>(options.bots, static_cast<int>(roster.bots.size()));
  for (int i = 0; i < bots; ++i) {
    PenguinFactory::Options botOptions;
    botOptions.name = "Bot Penguin " + std::to_string(i + 1);
    botOptions.displayName = " ";
    botOptions.colliderTag = "Bot";
    botOptions.model = penguinModel;
    botOptions.farModel = farPenguinModel;
    botOptions.accentColor = roster.bots[static_cast<std::size_t>(i)].color;
    botOptions.wearsHat = false;
    botOptions.slideSensitivity = roster.bots[static_cast<std::size_t>(i)].slideSensitivity;
    botOptions.addInput = [](SceneObject& root) -> AbstractInputController& {
      return root.AddComponent<BotInputController>();
    };
    PenguinParts bot = PenguinFactory::Build(scene, botOptions);
    auto& botCharacter = bot.root->AddComponent<BotPenguin>();
    botCharacter.index = i;
    botCharacter.SetParts(bot);
    botCharacter.SetTuning(botTuning.inLevel, botTuning.outOfLevel, botTuning.onFinish);
    static_cast<BotInputController&>(*bot.input).SetPenguinCharacter(botCharacter);
    AddParticles(scene, bot, botCharacter);
    characters.emplace_back(botCharacter);
    built.penguins.push_back(bot);
  }
  // Racers paint and read back every other frame, in two phases, so a frame draws
  // at most two strokes; the track stays continuous (each stroke joins the last).
  for (std::size_t i = 0; i < built.penguins.size(); ++i)
    if (TrailPainter* painter = built.penguins[i].painter.Get()) {
      painter->framePaintModulo = 2;
      painter->framePaintModuloIndex = static_cast<int>(i % 2);
    }
  players.SetPenguins(characters);
  players.SetBotNamePool(roster.names);
  // Each level may name the set its bots race with.
  players.GetSceneObject().AddComponent<LevelBotTuning>().SetUsualTuning(botTuning.inLevel, botTuning.outOfLevel,
                                                                         botTuning.onFinish);
  built.characters = characters;

  hudOptions.botCount = bots;
  for (int i = 0; i < bots; ++i) hudOptions.racerColors.push_back(roster.bots[static_cast<std::size_t>(i)].color);
  built.hud = RaceHud::Build(scene, hudOptions);
  if (built.hud.radar) {
    built.hud.radar->SetPlayer(player.root);
    if (bots > 0) built.hud.radar->SetTarget(built.penguins[1].root);
  }
  // Sound only listens: music, effects, clicks and the sound switch beside the haptics switch.
  scene.GetSystem<engine::AudioSystem>().SetContentRoot(options.contentRoot);
  built.sounds = RaceSounds::Add(scene, built.penguins);
  if (built.hud.hapticToggle) built.sounds.soundToggle = RaceSounds::AddSoundSwitch(scene, *built.hud.hapticToggle);
  // The race camera, placed 12 behind and 7 above the player's penguin, both facing
  // +z: that placement is the rig's offset and the pose every level load puts the
  // camera back to. It stands a little ahead of where the levels' starts lie (a
  // tenth down roads that run from the origin along +z), so the intro swing to the
  // penguins' front is short and never cuts through them; the load then puts the
  // penguin on its start.
  const vec3 playerPlacement(0.0f, -8.0f, 92.0f);
  player.root->GetTransform().SetPosition(playerPlacement);
  cameraObject.GetTransform().SetPosition(playerPlacement + vec3(0.0f, 7.0f, -12.0f));
  // Pitched 12 degrees down: before a race the pitch stays as placed, and from the
  // intro's spot 2.5 above and 10 out that keeps the penguins in the middle of the view.
  cameraObject.GetTransform().LookAt(playerPlacement + vec3(0.0f, 4.5f, 0.0f));
  auto& follower = cameraObject.AddComponent<CameraFollower>();
  follower.SetTarget(player.body, player.root, camera);
  // The view: the rig's pose at the intro and the finish, nearer the penguin while racing.
  viewObject.AddComponent<CameraFraming>().SetRig(follower, camera, player.root, viewCamera);
  const CameraEffects::Built effects = CameraEffects::Build(viewObject);
  follower.SetEffects(effects.warp, effects.snow);
  viewObject.AddComponent<SpeedLines>().SetTarget(player.body, effects.lines);
  viewObject.AddComponent<CameraShake>().SetTarget(playerCharacter, viewCamera);
  RaceCelebration::Bind(RaceCelebration::Build(cameraObject, scene.GetSystem<LevelGroundMaterial>().Get(),
                                               scene.GetSystem<WorldMaterials>().Sky()),
                        levelManager);

  SceneObject& referee = scene.CreateObject("Race Results");
  auto& reporter = referee.AddComponent<RaceResultReporter>();
  reporter.SetRaceLimit(options.races);
  reporter.SetFinishedCounter(options.finishedRaces);
  reporter.SetPrint(options.printResults);
  built.reporter = reporter;
  if (options.automaticPlayer) {
    auto& autoPlayer = referee.AddComponent<AutoPlayer>();
    autoPlayer.SetButtons(built.hud.nextLevelButton, built.hud.replayButton);
    autoPlayer.SetStyle(options.automaticPlayerStyle == 1 ? AutoPlayer::Style::Newcomer : AutoPlayer::Style::Competent);
    built.autoPlayer = autoPlayer;
  }
  return built;
}
