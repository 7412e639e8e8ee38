/*
 * Builds what a level shows as mesh objects under its root. The snow valley comes first, one
 * object per piece; then scenery, forest, gates and obstacle looks are all gathered into a Batch,
 * which sorts them into chunks by their distance along the road. Only when the batch is full does
 * each chunk that holds models become two objects, one for models and one for shadows. Positions
 * are worked out in world space from the spline and the snow surface, then carried into the root's
 * space before they reach a mesh.
 */
#include "game/flow/LevelDressing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Noise.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/flow/LevelGroundMaterial.h"
#include "game/world/LowPoly.h"
#include "game/world/SceneryKit.h"
#include "game/world/SceneryLibrary.h"
#include "game/world/SnowField.h"
#include "game/world/WorldBackdrop.h"
#include "game/world/WorldMaterials.h"

using engine::SceneObject;
using engine::vec3;

namespace {

// A rotation-and-position matrix from an upright frame.
glm::mat4 Frame(vec3 position, vec3 forward) {
  // Dropping the vertical part keeps the piece upright on a sloping road. A direction that was
  // straight up or down has nothing left to normalize, so +Z stands in for it.
  forward.y = 0.0f;
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : vec3(0.0f, 0.0f, 1.0f);
  const vec3 up(0.0f, 1.0f, 0.0f);
  // Up and forward are perpendicular unit vectors here, so the cross product is already of unit
  // length; forward +Z gives right +X.
  const vec3 right = glm::cross(up, forward);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(right, 0.0f);
  m[1] = glm::vec4(up, 0.0f);
  m[2] = glm::vec4(forward, 0.0f);
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

engine::MeshRenderer& AddMeshObject(SceneObject& root, const std::string& name, engine::Mesh mesh,
                                    std::shared_ptr<engine::Material> material) {
  SceneObject& object = root.GetScene().CreateObject(name, &root.GetTransform());
  // The bounds must be computed before the mesh is moved into its shared pointer, and they must
  // match the final vertices, since culling works from them.
  mesh.RecalculateBounds();
  return object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                                   std::move(material));
}

// The snow's normal at a place along and across the road, from its neighbours a unit away.
vec3 SlopeNormal(const engine::Spline& spline, float roadWidth, float distance, float offset) {
  const float length = spline.CalculateLength();
  const vec3 farRight = SnowField::FarRight(spline);
  float flat = 0.0f;
  // Gives the snow surface point at a distance along the road and an offset across it, so that the
  // normal can be taken from four such points.
  auto at = [&](float d, float o) {
    const engine::SplineSample centre = SnowField::CentreAt(spline, d, length, flat);
    return SnowField::PointAt(centre, o, roadWidth, farRight, flat);
  };
  // Differences along and across the road span the slope, and their cross product is its normal.
  // On flat ground with the road along +Z they are (0, 0, 2) and (2, 0, 0), which gives (0, 4, 0).
  vec3 normal = glm::cross(at(distance + 1.0f, offset) - at(distance - 1.0f, offset),
                           at(distance, offset + 1.0f) - at(distance, offset - 1.0f));
  // Points that coincide or lie in one line give no usable normal, and normalizing a zero vector
  // would produce NaN, so straight up is returned.
  if (glm::dot(normal, normal) < 1e-10f) return vec3(0.0f, 1.0f, 0.0f);
  normal = glm::normalize(normal);
  return normal.y < 0.0f ? -normal : normal;
}

}  // namespace

glm::mat4 LevelDressing::StandingPose(const SceneObject& root, const engine::Spline& spline, float roadWidth, double at,
                                      float offset, float height) {
  const float length = spline.CalculateLength();
  float flat = 0.0f;
  // The spline percent becomes a distance here: 0.25 on a road 400 units long is 100.
  const engine::SplineSample sample = SnowField::CentreAt(spline, static_cast<float>(at) * length, length, flat);
  const vec3 ground = SnowField::PointAt(sample, offset, roadWidth, SnowField::FarRight(spline), flat);
  // The height is added along world up, not along the slope, and the frame is built in world space
  // before the root's inverse is applied.
  return root.GetTransform().GetWorldToLocalMatrix() * Frame(ground + vec3(0.0f, height, 0.0f), sample.forward);
}

void LevelDressing::Build(SceneObject& root, const LevelDefinition& level, const engine::Spline& spline) {
  engine::Scene& scene = root.GetScene();
  WorldMaterials& materials = scene.GetSystem<WorldMaterials>();

  // The valley, in the root's space. Its material is shared by every level of the
  // scene, so the level colours tint them all.
  // Its pieces are culled one by one: most of the valley is behind or beside the camera.
  const glm::mat4 toRoot = root.GetTransform().GetWorldToLocalMatrix();
  const std::shared_ptr<engine::Material>& ground = scene.GetSystem<LevelGroundMaterial>().Get();
  SceneObject& fields = scene.CreateObject("Snow Fields", &root.GetTransform());
  for (SnowField::Piece& piece : SnowField::Build(spline, level.roadWidth)) {
    // The near and the far mesh both arrive in world space and need the same conversion. Normals
    // use w = 0 so that the root's position does not shift them, and are normalized again in case
    // the root is scaled.
    for (engine::Mesh* field : {&piece.mesh, &piece.far}) {
      for (vec3& p : field->positions) p = vec3(toRoot * glm::vec4(p, 1.0f));
      for (vec3& n : field->normals) n = glm::normalize(vec3(toRoot * glm::vec4(n, 0.0f)));
    }
    // AddMeshObject recomputes the bounds of the near mesh only, so the far mesh needs its own
    // call after its vertices have moved.
    piece.far.RecalculateBounds();
    engine::MeshRenderer& renderer = AddMeshObject(fields, "Snow Field", std::move(piece.mesh), ground);
    renderer.SetFarMeshBeyond(std::make_shared<engine::Mesh>(std::move(piece.far)), SnowField::FarDistance);
    renderer.frustumCulling = true;
  }

  // Holds the geometry of all chunks until every Add function has run; the mesh objects are made
  // from it afterwards.
  Batch batch{scene.GetSystem<SceneryLibrary>(), {}};
  const float length = spline.CalculateLength();
  for (const LevelScenery& piece : level.scenery) {
    const float distance = static_cast<float>(piece.place.at) * length;
    // The slope normal is a direction, so w = 0 keeps the root's position out of it.
    const vec3 up = vec3(toRoot * glm::vec4(SlopeNormal(spline, level.roadWidth, distance, piece.place.offset), 0.0f));
    batch.Add(distance, piece.kind,
              StandingPose(root, spline, level.roadWidth, piece.place.at, piece.place.offset, piece.place.height),
              piece.scale, up);
  }
  AddForest(batch, root, level, spline);
  AddGates(batch, root, level, spline);
  AddObstacleLooks(batch, root, level, spline);
  for (std::size_t i = 0; i < batch.chunks.size(); ++i) {
    Chunk& chunk = batch.chunks[i];
    // At creates the chunks between distant pieces as well, so some can be empty; those get no
    // objects.
    if (chunk.models.VertexCount() == 0) continue;
    const std::string number = std::to_string(i);
    // Flat triangles share their corners (the Scenery shader lights them from their last corner).
    engine::MeshRenderer& models =
        AddMeshObject(root, "Scenery " + number, LowPoly::ShareCorners(chunk.models), materials.Scenery());
    models.SetFarMeshBeyond(std::make_shared<engine::Mesh>(LowPoly::ShareCorners(chunk.farModels)), FarDistance);
    engine::MeshRenderer& shadows =
        AddMeshObject(root, "Scenery Shadows " + number, std::move(chunk.shadows), materials.Shadow());
    for (engine::MeshRenderer* renderer : {&models, &shadows}) {
      renderer->frustumCulling = true;
      renderer->drawDistance = WorldBackdrop::FogEnd;
    }
  }
}

LevelDressing::Chunk& LevelDressing::Batch::At(float distance) {
  // Adding the run-out lets places before the road's start have an index: -RunOut falls in chunk 0
  // and 60 - RunOut opens chunk 1. Anything further back is clamped to chunk 0, as a negative
  // value must not be cast to an unsigned index.
  const auto index = static_cast<std::size_t>(std::max(0.0f, (distance + SnowField::RunOut) / ChunkLength));
  // Growing the vector can move the chunks, so a reference from an earlier call must not be used
  // after a call that may grow it.
  if (chunks.size() <= index) chunks.resize(index + 1);
  return chunks[index];
}

void LevelDressing::Batch::Add(float distance, const std::string& kind, const glm::mat4& pose, float scale,
                               vec3 groundUp) {
  Chunk& chunk = At(distance);
  SceneryKit::Add(library.Get(kind), pose, scale, chunk.models, chunk.shadows, groundUp);
  // The far piece is the same variant (the pick is by the pose) and casts the same shadow.
  engine::Mesh shadows;
  // This second set of shadows is thrown away; keeping it would darken the ground twice.
  SceneryKit::Add(library.GetFar(kind), pose, scale, chunk.farModels, shadows, groundUp);
}

void LevelDressing::AddForest(Batch& batch, const SceneObject& root, const LevelDefinition& level,
                              const engine::Spline& spline) {
  // Clumps of pines in three sizes and a few rocks up both slopes, where a slow
  // noise says the forest grows; never on the rim or right beside it.
  const float length = spline.CalculateLength();
  const float half = level.roadWidth * 0.5f;
  const float step = 7.0f;
  // The rows are 7 units apart and also cover the run-out before the start and after the end of
  // the road.
  const int rows = static_cast<int>((length + 2.0f * SnowField::RunOut) / step);
  // The seed comes from the level's own shape, so a level grows the same forest on each load. With
  // 5 points and a length of 812.6 it is 485 + 812 = 1297.
  const int seed = static_cast<int>(level.points.size()) * 97 + static_cast<int>(length);
  const vec3 farRight = SnowField::FarRight(spline);
  for (int row = 0; row < rows; ++row)
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 3; ++k) {
        // Gives each candidate its own number: row 2, right side, k = 1 is (4 + 1) * 3 + 1 = 16.
        // The seed offsets below then draw separate values for the same candidate.
        const int key = (row * 2 + (side + 1) / 2) * 3 + k;
        const float distance = -SnowField::RunOut + step * (static_cast<float>(row) + LowPoly::Hash(key, seed));
        // The exponent above 1 pulls candidates towards the road: a hash of 0.5 becomes about
        // 0.38, so the tree stands about 46 units past the road's edge instead of 57.5.
        const float reach = 10.0f + 95.0f * std::pow(LowPoly::Hash(key, seed + 1), 1.4f);
        const float offset = static_cast<float>(side) * (half + reach);
        float flat = 0.0f;
        const engine::SplineSample centre = SnowField::CentreAt(spline, distance, length, flat);
        const vec3 p = SnowField::PointAt(centre, offset, level.roadWidth, farRight, flat);
        const float density = engine::Math::PerlinNoise(p.x * 0.018f + 5.0f, p.z * 0.018f + 9.0f);
        // The first candidate of each side needs a density of only 0.38 and the other two need
        // 0.5, so the edges of a clump thin out gradually.
        if (density < 0.5f - 0.12f * static_cast<float>(k == 0)) continue;
        const float pick = LowPoly::Hash(key, seed + 2);
        // The limits are cumulative: a pick of 0.05 is a rock, 0.3 a small pine, 0.6 a pine and
        // 0.9 a tall one.
        const char* kind = pick < 0.08f ? "rock" : pick < 0.4f ? "pine_small" : pick < 0.8f ? "pine" : "pine_tall";
        const float scale = 0.85f + 0.35f * LowPoly::Hash(key, seed + 3);
        const float turn = 6.2831853f * LowPoly::Hash(key, seed + 4);
        const vec3 facing(std::sin(turn), 0.0f, std::cos(turn));
        const glm::mat4 toRoot = root.GetTransform().GetWorldToLocalMatrix();
        const vec3 up = vec3(toRoot * glm::vec4(SlopeNormal(spline, level.roadWidth, distance, offset), 0.0f));
        // StandingPose would turn every tree down the road, so the pose is built here with the
        // tree's own facing.
        batch.Add(distance, kind, toRoot * Frame(p, facing), scale, up);
      }
}

void LevelDressing::AddGates(Batch& batch, SceneObject& root, const LevelDefinition& level,
                             const engine::Spline& spline) {
  engine::Scene& scene = root.GetScene();
  // The length is a divisor below, so a very short spline is treated as 1 unit long.
  const float length = std::max(spline.CalculateLength(), 1.0f);
  const float half = level.roadWidth * 0.5f;
  auto label = [&scene, &root](const char* text, const glm::mat4& pose, float height) {
    SceneObject& object = scene.CreateObject(std::string(text) + " Banner", &root.GetTransform());
    // The pose is already in the root's space, so its transformed point can serve directly as a
    // local position. Only the position is taken over, not the rotation.
    object.GetTransform().SetLocalPosition(vec3(pose * glm::vec4(0.0f, height, 0.0f, 1.0f)));
    auto& banner = object.AddComponent<engine::TextLabel3D>();
    banner.characterSize = 1.3f;
    banner.color = engine::vec4(1.0f, 0.98f, 0.94f, 1.0f);
    banner.SetText(text);
  };

  // The finish arch over the finish line, as wide as its trigger.
  const float archWidth = std::max(level.finishSize.x, level.roadWidth + 1.0f);
  const float archHeight = std::max(level.finishSize.y, 5.0f);
  const glm::mat4 finish = StandingPose(root, spline, level.roadWidth, level.finish.at, level.finish.offset, 0.0f);
  Chunk& finishChunk = batch.At(static_cast<float>(level.finish.at) * length);
  // Collects the shadows of the far gates, which are not drawn: the near gates have already put
  // theirs in the chunks.
  engine::Mesh farShadows;
  SceneryKit::AddGate(batch.library.Get("finish_arch"), finish, archWidth, archHeight, finishChunk.models,
                      finishChunk.shadows);
  SceneryKit::AddGate(batch.library.GetFar("finish_arch"), finish, archWidth, archHeight, finishChunk.farModels,
                      farShadows);
  label("FINISH", finish, archHeight + 2.3f);

  // The start gate just behind the rearmost start, so the line-up stands before it.
  double first = 1.0;
  // The rearmost start has the smallest percent, and 1.0 is the largest a level file may give.
  for (const RoadPlacement& start : level.starts) first = std::min(first, start.at);
  if (!level.starts.empty()) {
    // Three world units are turned into a percent: on a 300-unit road with the rearmost start at
    // 0.05 the gate stands at 0.04. Close to the road's start it is held at 0.
    const double at = std::max(0.0, first - 3.0 / length);
    const glm::mat4 gate = StandingPose(root, spline, level.roadWidth, at, 0.0f, 0.0f);
    // This call may move the chunks, so it has to come after the last use of finishChunk.
    Chunk& startChunk = batch.At(static_cast<float>(at) * length);
    SceneryKit::AddGate(batch.library.Get("start_gate"), gate, level.roadWidth + 1.6f, 6.5f, startChunk.models,
                        startChunk.shadows);
    SceneryKit::AddGate(batch.library.GetFar("start_gate"), gate, level.roadWidth + 1.6f, 6.5f, startChunk.farModels,
                        farShadows);
    label("START", gate, 8.2f);
  }

  // Fences and flags line both sides from the finish line to the end of the finish area.
  const float from = static_cast<float>(level.finish.at) * length + 4.0f;
  const float to = length + SnowField::RunOut * 0.6f;
  int index = 0;
  for (float distance = from; distance < to; distance += 4.2f, ++index)
    for (int side = -1; side <= 1; side += 2) {
      // Past the road's end this exceeds 1, for example 310 / 300 = 1.033; StandingPose multiplies
      // it back into a distance.
      const double at = static_cast<double>(distance / length);
      const float offset = static_cast<float>(side) * (half + 3.0f);
      // Indices 3, 7, 11 and so on are flags. Both sides share the index, so flags stand opposite
      // each other.
      batch.Add(distance, index % 4 == 3 ? "flag" : "fence",
                StandingPose(root, spline, level.roadWidth, at, offset, 0.0f), 1.0f);
    }
}

void LevelDressing::AddObstacleLooks(Batch& batch, const SceneObject& root, const LevelDefinition& level,
                                     const engine::Spline& spline) {
  const float length = spline.CalculateLength();
  const glm::mat4 toRoot = root.GetTransform().GetWorldToLocalMatrix();
  // The box's pose as the level places its collider: centred above its place, along the road.
  auto centre = [&](const LevelBox& box) {
    // Taken from the road spline and not from the snow surface, with the road's own up, so that
    // the look tilts with the collider it covers.
    const engine::SplineSample s = spline.Evaluate(box.place.at);
    const vec3 up = glm::normalize(s.up);
    // The box mesh is centred on its origin, so it is raised by half its height: a box 2 units
    // high at height 0 has its centre 1 unit above the road.
    const vec3 position = s.position + s.Right() * box.place.offset + up * (box.place.height + box.size.y * 0.5f);
    return toRoot * glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(engine::Math::LookRotation(s.forward, up));
  };
  const engine::Bounds rockBounds = SceneryKit::PieceBounds(batch.library.Get("rock"));
  auto add = [&](const LevelBox& box, bool bank) {
    const float distance = static_cast<float>(box.place.at) * length;
    const glm::mat4 pose = centre(box);
    if (!bank && box.look == "rock") {
      // Over the box, a little past its sides as a rounded look must be to cover it.
      const vec3 size = rockBounds.Size();
      // The factors stretch the rock to the box on each axis: a box 2 wide and a rock 1.6 wide
      // give 2.2 / 1.6 = 1.375. Height is measured from the rock's origin to its top, since the
      // origin is set on the box's bottom. The 0.01 floor prevents a division by zero.
      const vec3 fit(box.size.x * 1.1f / std::max(size.x, 0.01f),
                     box.size.y * 1.05f / std::max(rockBounds.max.y, 0.01f),
                     box.size.z * 1.1f / std::max(size.z, 0.01f));
      // Moves the pose from the box's centre down to its bottom face.
      const glm::mat4 base = glm::translate(pose, vec3(0.0f, -box.size.y * 0.5f, 0.0f));
      // The stretch differs per axis and so goes into the pose, leaving the uniform scale at 1.
      batch.Add(distance, "rock", glm::scale(base, fit), 1.0f);
      return;
    }
    const engine::vec4 color = bank ? engine::vec4(0.95f, 0.97f, 1.0f, 1.0f) : engine::vec4(0.55f, 0.58f, 0.66f, 1.0f);
    const engine::Mesh look = engine::MeshBuilder::Box(box.size, color);
    Chunk& chunk = batch.At(distance);
    engine::MeshBuilder::Append(chunk.models, look, pose);
    // The far model needs the same box, or the obstacle would vanish once its chunk switches to
    // far pieces.
    engine::MeshBuilder::Append(chunk.farModels, look, pose);
  };
  for (const LevelBox& box : level.obstacles) add(box, false);
  for (const LevelBox& box : level.snowGround) add(box, true);
}
