#include "game/world/BackdropOcclusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "game/world/BackdropMeshes.h"
#include "game/world/LowPoly.h"

namespace {

using engine::vec3;
using engine::vec4;

// Colour seen from the origin along `direction`: the nearest front face it meets, or
// a zero colour for open sky.
vec4 Seen(const engine::Mesh& mesh, vec3 direction) {
  float nearest = std::numeric_limits<float>::infinity();
  vec4 color(0.0f);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
               c = mesh.positions[mesh.indices[t + 2]];
    const vec3 e1 = b - a, e2 = c - a, h = glm::cross(direction, e2);
    const float det = glm::dot(e1, h);
    // Only front faces (their normal toward the origin) are drawn.
    if (det < 1e-9f) continue;
    const vec3 s = -a;
    const float u = glm::dot(s, h) / det;
    const vec3 q = glm::cross(s, e1);
    const float v = glm::dot(direction, q) / det;
    const float distance = glm::dot(e2, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f || distance <= 0.0f || distance >= nearest) continue;
    nearest = distance;
    color = mesh.colors[mesh.indices[t]];
  }
  return color;
}

// What the sky shows along `direction` behind the mountain ring `ring`: the ring's
// colour where it stands, else the colour and the number of the last sky triangle
// met (drawn without culling or depth writes, each over those before it). The sun
// disc (its corners are offsets the shader places) is left out.
vec4 SeenOverRing(const engine::Mesh& sky, const engine::Mesh& ring, vec3 direction) {
  const vec4 mountain = Seen(ring, direction);
  if (mountain != vec4(0.0f)) return mountain;
  vec4 seen(0.0f);
  for (std::size_t t = 0; t + 2 < sky.indices.size(); t += 3) {
    if (sky.uvs[sky.indices[t]].x > 0.5f) continue;
    const vec3 a = sky.positions[sky.indices[t]], b = sky.positions[sky.indices[t + 1]],
               c = sky.positions[sky.indices[t + 2]];
    const vec3 e1 = b - a, e2 = c - a, h = glm::cross(direction, e2);
    const float det = glm::dot(e1, h);
    if (std::abs(det) < 1e-9f) continue;
    const float u = glm::dot(-a, h) / det;
    const vec3 q = glm::cross(-a, e1);
    const float v = glm::dot(direction, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f || glm::dot(e2, q) / det <= 0.0f) continue;
    seen = sky.colors[sky.indices[t]] + vec4(0.0f, 0.0f, 0.0f, 2.0f);
  }
  return seen;
}

// Whether `a` and `b` look the same from the origin on a grid of directions, with
// elevations from `low` to `high` degrees.
template <typename Look>
void ExpectSamePicture(Look look, float low, float high) {
  int differ = 0;
  for (float azimuth = 0.3f; azimuth < 360.0f; azimuth += 1.5f)
    for (float elevation = low; elevation <= high; elevation += 0.8f) {
      const float az = glm::radians(azimuth), el = glm::radians(elevation);
      const vec3 direction(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
      if (!look(direction)) ++differ;
    }
  EXPECT_EQ(differ, 0);
}

void ExpectSamePicture(const engine::Mesh& a, const engine::Mesh& b, float low, float high) {
  ExpectSamePicture([&](vec3 d) { return Seen(a, d) == Seen(b, d); }, low, high);
}

TEST(BackdropOcclusion, LeavesOutOnlyWhatNearerPiecesHideOrWhatFacesAway) {
  const vec4 hill(1.0f, 0.0f, 0.0f, 1.0f), peak(0.0f, 1.0f, 0.0f, 1.0f), hidden(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Mesh mesh;
  // A wide hill straight ahead (+z) and one just across azimuth 0 from it.
  LowPoly::Cone(mesh, vec3(0.0f, -70.0f, 400.0f), 150.0f, 130.0f, 9, hill);
  LowPoly::Cone(mesh, vec3(-120.0f, -70.0f, 380.0f), 120.0f, 110.0f, 7, hill, 0.4f);
  BackdropOcclusion occlusion;
  occlusion.AddOccluders(mesh, 0);
  const std::size_t first = mesh.indices.size() / 3;
  // Behind them: a tall peak showing over the hill, a small one wholly hidden, and one
  // off to the side that nothing hides.
  LowPoly::Cone(mesh, vec3(20.0f, -70.0f, 700.0f), 160.0f, 260.0f, 8, peak);
  LowPoly::Cone(mesh, vec3(-30.0f, -70.0f, 650.0f), 60.0f, 70.0f, 6, hidden);
  LowPoly::Cone(mesh, vec3(600.0f, -70.0f, 0.0f), 100.0f, 150.0f, 6, peak);
  engine::Mesh kept = mesh;
  occlusion.RemoveHidden(kept, first);

  // The hills themselves are untouched, the hidden peak is gone, the rest keeps its front faces.
  for (std::size_t i = 0; i < first * 3; ++i)
    ASSERT_EQ(kept.positions[kept.indices[i]], mesh.positions[mesh.indices[i]]);
  int hiddenLeft = 0, frontFaces = 0;
  for (std::size_t t = first * 3; t < kept.indices.size(); t += 3) {
    const vec3 a = kept.positions[kept.indices[t]], b = kept.positions[kept.indices[t + 1]],
               c = kept.positions[kept.indices[t + 2]];
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), a), 0.0f) << "a face turned away from the camera is kept";
    hiddenLeft += kept.colors[kept.indices[t]] == hidden ? 1 : 0;
    ++frontFaces;
  }
  EXPECT_EQ(hiddenLeft, 0);
  EXPECT_GT(frontFaces, 0);
  EXPECT_EQ(kept.positions.size(), kept.normals.size());
  EXPECT_EQ(kept.positions.size(), kept.colors.size());
  EXPECT_EQ(kept.positions.size(), kept.uvs.size());
  ExpectSamePicture(mesh, kept, -12.0f, 30.0f);
}

TEST(BackdropOcclusion, TheMountainRingLooksTheSameFromItsCentreWithItsHiddenPartsLeftOut) {
  const engine::Mesh whole = BackdropMeshes::Mountains(1, false);
  const engine::Mesh kept = BackdropMeshes::Mountains(1);
  EXPECT_LT(kept.indices.size(), whole.indices.size());
  ExpectSamePicture(whole, kept, -12.0f, 25.0f);
}

// Cut below the ground line, the ring keeps nothing under it and looks the same as
// before above the highest point the cut reaches on any peak (its farthest feet).
TEST(BackdropOcclusion, TheMountainRingCutBelowTheGroundLineLooksTheSameAboveIt) {
  const engine::Mesh whole = BackdropMeshes::Mountains(1);
  const float depth = BackdropMeshes::GroundHidesBelow;
  const engine::Mesh cut = BackdropMeshes::Mountains(1, true, depth);
  for (const std::uint32_t index : cut.indices) ASSERT_GE(cut.positions[index].y, -depth - 1e-3f);
  EXPECT_EQ(cut.positions.size(), cut.normals.size());
  EXPECT_EQ(cut.positions.size(), cut.colors.size());
  EXPECT_EQ(cut.positions.size(), cut.uvs.size());
  const float farthest = BackdropMeshes::MountainRadius * 1.06f * 1.05f * 1.25f;
  ExpectSamePicture(whole, cut, -glm::degrees(std::atan(depth / farthest)), 25.0f);
}

TEST(BackdropOcclusion, TheSkyLooksTheSameOverTheMountainsWithWhatTheyHideLeftOut) {
  const engine::Mesh ring = BackdropMeshes::Mountains();
  const engine::Mesh whole = BackdropMeshes::Sky();
  const engine::Mesh kept = BackdropMeshes::Sky(7, 1, &ring);
  EXPECT_LT(kept.indices.size(), whole.indices.size());
  ExpectSamePicture([&](vec3 d) { return SeenOverRing(whole, ring, d) == SeenOverRing(kept, ring, d); }, -6.0f, 40.0f);
}

}  // namespace
