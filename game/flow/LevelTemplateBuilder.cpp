/*
 * Builds a level's object tree from its definition. Make only wraps the definition in a template;
 * the work happens in Build, each time the template is instantiated. Build sets up the spline
 * first, because the road, finish, starts and boxes all take their poses from it, and hands the
 * parts that the race needs to the root's LevelEnvironment. FallbackLevel fills in a definition by
 * code, which goes through the same path as one read from a file.
 */
#include "game/flow/LevelTemplateBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelDressing.h"
#include "game/flow/LevelEnvironment.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"

using engine::SceneObject;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kBanner{0.98f, 0.55f, 0.12f, 1.0f};

// Holds references only, so it must not outlive the Build call that made it.
struct BuildContext {
  engine::Scene& scene;
  const engine::Spline& spline;
};

// World pose of a placement along the road.
void Place(engine::Transform& transform, const engine::Spline& spline, const RoadPlacement& place, float lift = 0.0f) {
  const engine::SplineSample s = spline.Evaluate(place.at);
  const vec3 up = glm::normalize(s.up);
  // The offset runs sideways across the road and the height along the road's own up direction, not
  // the world's, so a placement follows banks and slopes. An offset of -3.5 therefore lies on the
  // side opposite to Right().
  transform.SetPosition(s.position + s.Right() * place.offset + up * (place.height + lift));
  transform.SetRotation(engine::Math::LookRotation(s.forward, up));
}

SceneObject& Child(BuildContext& context, SceneObject& parent, const std::string& name) {
  return context.scene.CreateObject(name, &parent.GetTransform());
}

// A box collider; its look is drawn with the level's scenery (LevelDressing).
void AddBox(BuildContext& context, SceneObject& parent, const LevelBox& box, const char* name, const char* tag,
            int layer) {
  SceneObject& object = Child(context, parent, name);
  object.SetTag(tag);
  object.SetLayer(layer);
  // The collider is centred on its object, so half the height is added to rest its underside at
  // the placement's height: a box 3 high placed at height 0.5 has its centre at 2.
  Place(object.GetTransform(), context.spline, box.place, box.size.y * 0.5f);
  object.AddComponent<engine::BoxCollider>().size = box.size;
}

void AddFinish(BuildContext& context, SceneObject& root, LevelEnvironment& environment, const LevelDefinition& level) {
  SceneObject& finish = Child(context, root, "Finish Line");
  finish.SetLayer(engine::Layers::FinishLine);
  Place(finish.GetTransform(), context.spline, level.finish, level.finishSize.y * 0.5f);
  // The trigger reaches past the arch: above it for a penguin that a bump threw into
  // the air, below and beside it for one falling off the road's edge. A penguin that
  // flew over or fell past the line would be put back on the road beyond it and never
  // end its race.
  using Builder = LevelTemplateBuilder;
  auto& trigger = finish.AddComponent<engine::BoxCollider>();
  // The allowances add 40 to the width and 26 to the height. Growing evenly would give 13 above
  // and below, so the centre moves up by half of 14 - 12, which is 1: the box then reaches 14
  // above the arch and 12 below it. The depth is unchanged.
  trigger.size = level.finishSize + vec3(2.0f * Builder::FinishSideAllowance,
                                         Builder::FinishHopAllowance + Builder::FinishFallAllowance, 0.0f);
  trigger.center = vec3(0.0f, 0.5f * (Builder::FinishHopAllowance - Builder::FinishFallAllowance), 0.0f);
  trigger.isTrigger = true;
  auto& line = finish.AddComponent<FinishLine>();
  line.SetCollider(trigger);

  SceneObject& burst = Child(context, finish, "Finish Particle");
  auto& particle = burst.AddComponent<engine::ParticleSystem>();
  // The burst neither starts with the level nor repeats; it is handed to the finish line below.
  particle.playOnAwake = false;
  particle.loop = false;
  particle.duration = 0.5f;
  particle.emissionRate = 160.0f;
  particle.startSpeed = 9.0f;
  particle.startLifetime = 1.4f;
  particle.startSize = 0.35f;
  particle.coneAngle = 40.0f;
  particle.gravityModifier = 1.0f;
  particle.startColor = kBanner;
  line.SetFinishParticle(particle);

  environment.SetFinishLine(line);
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> LevelTemplateBuilder::Make(std::shared_ptr<const LevelDefinition> level) {
  auto result = std::make_shared<engine::ObjectTemplate>();
  // A level without a name is known by its file.
  result->name = level->name.empty() ? level->file : level->name;
  // The lambda keeps its own shared pointer, so the definition lives as long as the template can
  // still build from it.
  result->build = [level](SceneObject& root) { Build(root, *level); };
  return result;
}

void LevelTemplateBuilder::Build(SceneObject& root, const LevelDefinition& level) {
  engine::Scene& scene = root.GetScene();
  auto& environment = root.AddComponent<LevelEnvironment>();

  SceneObject& splineObject = scene.CreateObject("Road Spline", &root.GetTransform());
  auto& spline = splineObject.AddComponent<engine::Spline>();
  // Must come before any Place call, which evaluates this spline.
  spline.SetPoints(level.points);
  environment.SetRoadSpline(spline);
  environment.SetBotTuning(level.botTuning);

  BuildContext context{scene, spline};

  // The road: segments placed along the spline, one paint mask each.
  SceneObject& road = Child(context, root, "Road");
  auto& placer = road.AddComponent<RoadMeshPlacer>();
  RoadSegmentSettings settings;
  settings.width = level.roadWidth;
  settings.rowLength = level.rowLength;
  settings.columns = level.columns;
  placer.SetRoadSpline(spline);
  placer.SetRoadMeshTemplate(MakeRoadSegmentTemplate(scene, settings));
  placer.SetLevelTextures(level.masks);
  placer.SetSampleCount(level.segments);
  // Takes no arguments and works from what the placer was given, so it follows the setters above.
  placer.PlaceRoadMeshes();
  environment.SetRoadMeshPlacer(placer);

  // The snow valley, the scenery and its shadows and the gates: only seen, so a
  // scene that is not drawn goes without them. Then the finish area.
  if (root.GetScene().IsDrawn()) LevelDressing::Build(root, level, spline);

  AddFinish(context, root, environment, level);

  std::vector<engine::Ref<engine::SceneObject>> starts;
  // The order of the definition is kept, so entry i in the environment is level.starts[i].
  for (std::size_t i = 0; i < level.starts.size(); ++i) {
    SceneObject& start = Child(context, root, "Start " + std::to_string(i));
    Place(start.GetTransform(), spline, level.starts[i], StartHeight);
    starts.emplace_back(start);
  }
  environment.SetPenguinPositions(std::move(starts));

  for (const LevelBox& box : level.obstacles)
    AddBox(context, root, box, "Obstacle", "Obstacle", engine::Layers::Default);
  for (const LevelBox& box : level.snowGround)
    AddBox(context, root, box, "Snow Ground", "SnowGround", engine::Layers::SnowGround);
}

LevelDefinition LevelTemplateBuilder::FallbackLevel() {
  LevelDefinition level;
  level.file = "(built-in road)";
  level.name = "Practice Road";
  // Eleven points, 40 apart in z and each 3.2 lower than the last: point 0 is at the origin, point
  // 10 at z 400 and y -32. The sine keeps the sideways swing within 6 units of the middle.
  for (int i = 0; i <= 10; ++i) {
    const float z = 40.0f * static_cast<float>(i);
    level.points.push_back({vec3(6.0f * std::sin(static_cast<float>(i) * 0.6f), -3.2f * static_cast<float>(i), z),
                            vec3(0.0f, 1.0f, 0.0f)});
  }
  level.segments = 4;
  // One mask for each segment, as the road placer expects.
  for (int i = 0; i < level.segments; ++i) level.masks.push_back(engine::Texture2D::Solid(96, 256, vec4(0, 0, 0, 1)));
  level.finish = {0.9, 0.0f, 0.0f};
  // Three starts side by side, 3.5 apart, and a fourth in the middle slightly behind them.
  level.starts = {{0.1, 0.0f, 0.0f}, {0.1, -3.5f, 0.0f}, {0.1, 3.5f, 0.0f}, {0.095, 0.0f, 0.0f}};
  return level;
}
