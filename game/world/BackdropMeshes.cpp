#include "game/world/BackdropMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/BackdropOcclusion.h"
#include "game/world/LowPoly.h"

using engine::vec3;
using engine::vec4;

namespace {

constexpr float kPi = 3.14159265f;

// Unit direction at an azimuth (radians from +z toward +x) and elevation (radians).
vec3 Direction(float azimuth, float elevation) {
  return vec3(std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation));
}

// Leaves out what of `mesh`'s triangles lies below the height `y`: a triangle that
// crosses it is cut along it, the part above kept as one or two triangles whose new
// corners take the attributes interpolated along the cut edges. What is kept covers
// exactly the pixels the part above covered before.
void KeepAbove(engine::Mesh& mesh, float y) {
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  // A flat facet's corners share their normal, colour and haze: those are copied
  // as they are, not mixed with rounding.
  const auto between = [](auto& values, std::uint32_t a, std::uint32_t b, float t) {
    if (!values.empty()) values.push_back(values[a] == values[b] ? values[a] : glm::mix(values[a], values[b], t));
  };
  const auto lerp = [&mesh, &between](std::uint32_t a, std::uint32_t b, float t) {
    const auto index = static_cast<std::uint32_t>(mesh.positions.size());
    between(mesh.positions, a, b, t);
    between(mesh.normals, a, b, t);
    between(mesh.uvs, a, b, t);
    between(mesh.colors, a, b, t);
    return index;
  };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t corner[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    // The polygon left above the cut, corners in the triangle's winding.
    std::uint32_t polygon[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t a = corner[i], b = corner[(i + 1) % 3];
      const float ya = mesh.positions[a].y, yb = mesh.positions[b].y;
      if (ya >= y) polygon[count++] = a;
      // Worked out from the lower corner up, so the triangles on either side of an
      // edge get the very same point and meet without a crack.
      if ((ya >= y) != (yb >= y))
        polygon[count++] = ya < yb ? lerp(a, b, (y - ya) / (yb - ya)) : lerp(b, a, (y - yb) / (ya - yb));
    }
    for (int i = 1; i + 1 < count; ++i) kept.insert(kept.end(), {polygon[0], polygon[i], polygon[i + 1]});
  }
  mesh.indices.swap(kept);
}

}  // namespace

engine::Mesh BackdropMeshes::Sky(int clouds, int seed, const engine::Mesh* occluders) {
  engine::Mesh mesh;
  // Drawn in this order without writing depth: the disc over the dome, the clouds
  // in front of the sun.
  AddDome(mesh);
  const std::size_t dome = mesh.indices.size() / 3;
  AddSunDisc(mesh);
  const std::size_t disc = mesh.indices.size() / 3;
  for (int i = 0; i < clouds; ++i) {
    // Spread round the sky with some jitter, low over the horizon.
    const float azimuth = (static_cast<float>(i) + 0.6f * LowPoly::Hash(i, seed * 7 + 1)) * 2.0f * kPi /
                          static_cast<float>(std::max(clouds, 1));
    const float elevation = (4.0f + 11.0f * LowPoly::Hash(i, seed * 7 + 2)) * kPi / 180.0f;
    const float width = CloudRadius * (0.12f + 0.1f * LowPoly::Hash(i, seed * 7 + 3));
    AddCloud(mesh, azimuth, elevation, width, seed * 31 + i);
  }
  if (occluders) {
    // The sun disc's vertices are offsets round the sun, placed by the shader: kept.
    // The dome is seen from inside and the sky drawn without culling: no face is
    // left out for the way it faces.
    BackdropOcclusion occlusion;
    occlusion.AddOccluders(*occluders, 0);
    occlusion.RemoveHidden(mesh, disc, static_cast<std::size_t>(-1), false);
    occlusion.RemoveHidden(mesh, 0, dome, false);
  }
  mesh.RecalculateBounds();
  return mesh;
}

void BackdropMeshes::AddDome(engine::Mesh& mesh) {
  // Rings 15 degrees apart from the horizon up, 24 columns round (the seam's column
  // twice), and one ring at the rim below the horizon. A software rasterizer walks
  // every pixel a triangle covers, even those the world in front hides, so the dome
  // reaches only as far below the horizon as the view may ever see past the world.
  constexpr int columns = 24, rings = 6;
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int row = 0; row <= rings + 1; ++row) {
    const float elevation = row == 0 ? SkyRimDegrees * kPi / 180.0f : static_cast<float>(row - 1) / rings * kPi * 0.5f;
    for (int c = 0; c <= columns; ++c) {
      const float theta = static_cast<float>(c) / columns * 2.0f * kPi;
      const vec3 unit(std::cos(elevation) * std::cos(theta), std::sin(elevation),
                      std::cos(elevation) * std::sin(theta));
      mesh.positions.push_back(unit * SkyRadius);
      mesh.normals.push_back(unit);
      mesh.uvs.emplace_back(0.0f, 0.0f);
      mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, 0.0f);
    }
  }
  constexpr auto stride = static_cast<std::uint32_t>(columns + 1);
  for (std::uint32_t r = 0; r <= rings; ++r)
    for (std::uint32_t c = 0; c < columns; ++c) {
      const std::uint32_t i = first + r * stride + c;
      mesh.indices.insert(mesh.indices.end(), {i, i + stride, i + 1, i + 1, i + stride, i + stride + 1});
    }
}

void BackdropMeshes::AddSunDisc(engine::Mesh& mesh) {
  // A centre and rings at the angles where the disc is full, half and gone: the
  // shader's soft edge, sampled at its vertices.
  const float angles[] = {0.0f, std::acos(0.9992f), std::acos(0.99885f), std::acos(0.9985f)};
  constexpr int segments = 16;
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  auto add = [&](vec3 offset) {
    mesh.positions.push_back(offset);
    mesh.normals.emplace_back(0.0f, 0.0f, 1.0f);
    mesh.uvs.emplace_back(1.0f, 0.0f);
    mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, 0.0f);
  };
  add(vec3(0.0f, 0.0f, SunDiscRadius));
  for (int ring = 1; ring < 4; ++ring)
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / segments;
      add(vec3(std::cos(a) * angles[ring], std::sin(a) * angles[ring], SunDiscRadius));
    }
  for (std::uint32_t s = 0; s < segments; ++s) {
    const std::uint32_t n = (s + 1) % segments;
    mesh.indices.insert(mesh.indices.end(), {first, first + 1 + s, first + 1 + n});
    for (std::uint32_t ring = 1; ring < 3; ++ring) {
      const std::uint32_t inner = first + 1 + (ring - 1) * segments, outer = inner + segments;
      mesh.indices.insert(mesh.indices.end(), {inner + s, outer + s, outer + n, inner + s, outer + n, inner + n});
    }
  }
}

void BackdropMeshes::AddCloud(engine::Mesh& mesh, float azimuth, float elevation, float width, int seed) {
  // A flat cloud facing the camera: overlapping puffs on a straight, flat bottom.
  const vec3 centre = Direction(azimuth, elevation) * CloudRadius;
  const vec3 toCamera = -glm::normalize(centre);
  const vec3 right = glm::normalize(glm::cross(vec3(0.0f, 1.0f, 0.0f), toCamera));
  const vec3 up = glm::normalize(glm::cross(toCamera, right));
  const vec4 top(1.0f, 1.0f, 1.0f, 1.0f);
  const vec4 bottom(0.8f, 0.86f, 0.95f, 1.0f);
  const int puffs = 4 + static_cast<int>(LowPoly::Hash(seed, 11) * 3.0f);
  const int segments = 16;
  for (int p = 0; p < puffs; ++p) {
    const float t = (static_cast<float>(p) + 0.5f) / static_cast<float>(puffs) - 0.5f;
    // Bigger puffs in the middle, smaller at the ends.
    const float radius = width * (0.2f + 0.16f * (1.0f - std::abs(t) * 2.0f) + 0.08f * LowPoly::Hash(seed, 20 + p));
    const float x = t * width * 1.1f;
    const float y = radius * (0.25f + 0.35f * LowPoly::Hash(seed, 40 + p));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    auto add = [&](float px, float py) {
      // Below the bottom line everything is pressed flat onto it.
      py = std::max(py, 0.0f);
      const float shade = std::min(py / (width * 0.45f), 1.0f);
      mesh.positions.push_back(centre + right * px + up * py);
      mesh.normals.push_back(toCamera);
      mesh.uvs.emplace_back(0.0f, 0.0f);
      mesh.colors.push_back(glm::mix(bottom, top, shade));
    };
    add(x, std::max(y, 0.0f));
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      add(x + std::cos(a) * radius, y + std::sin(a) * radius);
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = first + 1 + static_cast<std::uint32_t>(s);
      mesh.indices.insert(mesh.indices.end(), {first, a, a + 1});
    }
  }
}

void BackdropMeshes::AddPeak(engine::Mesh& mesh, vec3 foot, float radius, float height, int sides, int seed, vec4 rock,
                             vec4 snow, float snowLine, float haze) {
  // A jagged cone: a ring at the foot, a shoulder ring, and a tip a little off centre.
  std::vector<vec3> base, shoulder;
  const float turn = LowPoly::Hash(seed, 1) * 2.0f * kPi;
  const float shoulderHeight = height * (0.45f + 0.2f * LowPoly::Hash(seed, 2));
  for (int s = 0; s < sides; ++s) {
    const float a = turn + 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
    const float r = radius * (0.75f + 0.5f * LowPoly::Hash(seed, 10 + s));
    base.push_back(foot + vec3(std::sin(a) * r, 0.0f, std::cos(a) * r));
    const float rs = r * (0.38f + 0.22f * LowPoly::Hash(seed, 30 + s));
    const float hs = shoulderHeight * (0.8f + 0.4f * LowPoly::Hash(seed, 50 + s));
    shoulder.push_back(foot + vec3(std::sin(a + 0.2f) * rs, hs, std::cos(a + 0.2f) * rs));
  }
  const vec3 tip = foot + vec3(radius * 0.15f * (LowPoly::Hash(seed, 3) - 0.5f), height,
                               radius * 0.15f * (LowPoly::Hash(seed, 4) - 0.5f));
  const vec3 axis = foot + vec3(0.0f, height * 0.3f, 0.0f);
  for (int s = 0; s < sides; ++s) {
    const int n = (s + 1) % sides;
    const vec3 lowMid = (base[s] + base[n] + shoulder[s] + shoulder[n]) * 0.25f;
    const float snowAt = (lowMid.y - foot.y) / height;
    // The lower band is rock unless it reaches over the snow line; the upper is snow.
    const vec4 lower = snowAt > snowLine ? snow : rock;
    LowPoly::Triangle(mesh, base[s], base[n], shoulder[s], lower, lowMid - axis, haze + 0.1f);
    LowPoly::Triangle(mesh, base[n], shoulder[n], shoulder[s], lower, lowMid - axis, haze + 0.1f);
    const vec3 upMid = (shoulder[s] + shoulder[n] + tip) / 3.0f;
    const vec4 upper = (upMid.y - foot.y) / height > snowLine * 0.8f ? snow : rock;
    LowPoly::Triangle(mesh, shoulder[s], shoulder[n], tip, upper, upMid - axis, haze);
  }
}

engine::Mesh BackdropMeshes::Mountains(int seed, bool leaveOutHidden, float cutBelow) {
  engine::Mesh mesh;
  // Near to far within the mesh (the hills, the front row of peaks, then the row
  // behind), so the depth test turns away the pixels of what stands behind before
  // they are shaded.
  // The near ring: low rounded snow hills that hide the mountains' feet.
  const vec4 hillSnow(0.9f, 0.93f, 0.99f, 1.0f);
  const vec4 hillShade(0.8f, 0.86f, 0.96f, 1.0f);
  const int hills = 40;
  // Nearest first also within a ring: where neighbours overlap, the farther one's
  // hidden pixels are turned away by the depth test instead of shaded and overdrawn.
  const auto hillDistance = [seed](int i) { return HillRadius * (0.9f + 0.2f * LowPoly::Hash(i, seed + 6)); };
  std::vector<int> order(hills);
  for (int i = 0; i < hills; ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return hillDistance(l) < hillDistance(r); });
  for (const int i : order) {
    const float a = (static_cast<float>(i) + LowPoly::Hash(i, seed + 5)) * 2.0f * kPi / hills;
    const float distance = hillDistance(i);
    const float height = 30.0f + 45.0f * LowPoly::Hash(i, seed + 7);
    const float radius = 70.0f + 60.0f * LowPoly::Hash(i, seed + 8);
    const vec3 foot(std::sin(a) * distance, -FootDepth, std::cos(a) * distance);
    AddPeak(mesh, foot, radius, height + FootDepth, 7, seed * 211 + i, hillShade, hillSnow, 0.2f, 0.3f);
  }
  // The camera always stands at the centre: what faces away from it is never drawn,
  // and what the hills hide of the peaks (then the front row of the row behind) need
  // not be walked by the rasterizer.
  BackdropOcclusion occlusion;
  if (leaveOutHidden) {
    occlusion.RemoveHidden(mesh, 0);
    occlusion.AddOccluders(mesh, 0);
  }
  // The far ring: tall peaks, every third in a second row behind the first.
  const vec4 rock(0.5f, 0.58f, 0.74f, 1.0f);
  const vec4 farRock(0.58f, 0.66f, 0.82f, 1.0f);
  const vec4 snow(0.97f, 0.98f, 1.0f, 1.0f);
  const int peaks = 30;
  const auto peakDistance = [seed](int i) {
    return MountainRadius * (i % 3 == 1 ? 1.06f : 1.0f) * (0.95f + 0.1f * LowPoly::Hash(i, seed + 1));
  };
  order.resize(peaks);
  for (int i = 0; i < peaks; ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return peakDistance(l) < peakDistance(r); });
  for (const bool backRow : {false, true}) {
    const std::size_t row = mesh.indices.size() / 3;
    for (const int i : order) {
      const bool back = i % 3 == 1;
      if (back != backRow) continue;
      const float a = (static_cast<float>(i) + 0.7f * LowPoly::Hash(i, seed)) * 2.0f * kPi / peaks;
      const float distance = peakDistance(i);
      const float height = (back ? 210.0f : 150.0f) * (0.6f + 0.6f * LowPoly::Hash(i, seed + 2));
      // Wide but never reaching past the far plane (the foot ring spreads to 1.25 x radius).
      const float radius = std::min(height * (0.9f + 0.5f * LowPoly::Hash(i, seed + 3)), (930.0f - distance) / 1.25f);
      const vec3 foot(std::sin(a) * distance, -FootDepth, std::cos(a) * distance);
      AddPeak(mesh, foot, radius, height + FootDepth, 6 + i % 3, seed * 101 + i, back ? farRock : rock, snow, 0.55f,
              back ? 0.5f : 0.38f);
    }
    if (!leaveOutHidden) continue;
    occlusion.RemoveHidden(mesh, row);
    occlusion.AddOccluders(mesh, row);
  }
  if (cutBelow < FootDepth) KeepAbove(mesh, -cutBelow);
  mesh.RecalculateBounds();
  return mesh;
}
