#include "tools/PenguinModel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "tools/ModelBuilder.h"

using engine::MeshBuilder;
using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace tools {

engine::Model PenguinModel::Build() {
  // Fine enough that the player's penguin, which fills a good share of the lower
  // screen, keeps a smooth outline and smooth per-vertex light.
  return Build({0.85f, 0.7f});
}

engine::Model PenguinModel::BuildFar() {
  // For a penguin a few dozen pixels tall: every part, colour and node is kept, with
  // about a quarter of the triangles.
  return Build({0.5f, 0.45f});
}

engine::Model PenguinModel::Build(Detail detail) {
  ModelBuilder b;
  // Segment counts round a part and along it, scaled by the detail.
  const auto around = [&](int n) {
    return std::max(4, static_cast<int>(std::lround(static_cast<float>(n) * detail.aroundScale)));
  };
  const auto along = [&](int n) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(n) * detail.alongScale)));
  };
  // A deep blue-black rather than black, so the lit side of the back keeps its shape.
  const int black = b.Material("Back", vec4(0.1f, 0.12f, 0.2f, 1.0f));
  const int white = b.Material("Belly", vec4(0.97f, 0.97f, 1.0f, 1.0f));
  const int orange = b.Material("Beak", vec4(1.0f, 0.56f, 0.1f, 1.0f));
  const int eye = b.Material("Eye", vec4(0.03f, 0.03f, 0.06f, 1.0f));
  const int accent = b.Material("Accent", vec4(1.0f));
  const auto at = [](vec3 p, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return ModelBuilder::Pose(p, euler, scale);
  };

  // Body: a pear-shaped egg, a little flatter front to back, with the white belly
  // as a second egg standing out at the front.
  const int body = b.Node("Body", -1, vec3(0.0f));
  b.Add(body,
        ModelBuilder::Lathe({{0.0f, 0.03f},
                             {0.4f, 0.09f},
                             {0.57f, 0.32f},
                             {0.61f, 0.62f},
                             {0.56f, 0.92f},
                             {0.46f, 1.18f},
                             {0.32f, 1.4f},
                             {0.0f, 1.5f}},
                            around(20), along(12), 0.9f),
        black);
  // Standing well out of the back's curve, so the two meet along a clean line.
  b.Add(body, MeshBuilder::Ellipsoid(vec3(0.48f, 0.63f, 0.34f), around(18), along(12)), white,
        at(vec3(0.0f, 0.63f, 0.27f)));

  // Head: round, with a white face, big eyes with a glint, and a short flat beak.
  const int head = b.Node("Head", body, vec3(0.0f, 1.5f, 0.03f));
  b.Add(head, MeshBuilder::Ellipsoid(vec3(0.42f, 0.4f, 0.4f), around(14), along(10)), black,
        at(vec3(0.0f, 0.05f, 0.0f)));
  b.Add(head, MeshBuilder::Ellipsoid(vec3(0.33f, 0.27f, 0.22f), around(14), along(9)), white,
        at(vec3(0.0f, -0.02f, 0.23f)));
  for (float side : {-1.0f, 1.0f}) {
    b.Add(head, MeshBuilder::Ellipsoid(vec3(0.085f, 0.11f, 0.05f), around(8), along(5)), white,
          at(vec3(0.13f * side, 0.08f, 0.4f), vec3(0.0f, 14.0f * side, 0.0f)));
    b.Add(head, MeshBuilder::Ellipsoid(vec3(0.05f, 0.066f, 0.03f), around(6), along(4)), eye,
          at(vec3(0.128f * side, 0.075f, 0.437f), vec3(0.0f, 14.0f * side, 0.0f)));
    b.Add(head, MeshBuilder::Ellipsoid(vec3(0.018f), 4, 2), white, at(vec3(0.116f * side, 0.1f, 0.466f)));
  }
  b.Add(head, MeshBuilder::Cone(0.11f, 0.26f, around(10)), orange,
        at(vec3(0.0f, -0.07f, 0.5f), vec3(90.0f, 0.0f, 0.0f), vec3(1.15f, 1.0f, 0.6f)));

  // Flippers hang from the shoulders; feet are pivoted at the heel. Left parts at -x.
  const char* flipperNames[] = {"FlipperL", "FlipperR"};
  const char* footNames[] = {"FootL", "FootR"};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const int flipper = b.Node(flipperNames[i], body, vec3(0.54f * side, 1.1f, 0.0f));
    b.Add(flipper, MeshBuilder::Ellipsoid(vec3(0.08f, 0.42f, 0.19f), around(8), along(6)), black,
          at(vec3(0.06f * side, -0.37f, 0.0f), vec3(0.0f, 0.0f, 7.0f * side)));
    const int foot = b.Node(footNames[i], body, vec3(0.22f * side, 0.04f, 0.08f));
    b.Add(foot, MeshBuilder::Ellipsoid(vec3(0.17f, 0.055f, 0.25f), around(8), along(4)), orange,
          at(vec3(0.02f * side, 0.0f, 0.15f), vec3(0.0f, 10.0f * side, 0.0f)));
  }

  // Scarf: a soft ring round the neck, knotted at the back with two tails that
  // hang down the back, where the camera behind the penguin sees them.
  const int scarf = b.Node("Scarf", body, vec3(0.0f, 1.2f, 0.0f));
  b.Add(scarf, ModelBuilder::Torus(0.45f, 0.1f, around(16), std::max(3, along(5))), accent,
        at(vec3(0.0f), vec3(0.0f), vec3(1.0f, 1.0f, 0.92f)));
  b.Add(scarf, MeshBuilder::Ellipsoid(vec3(0.12f, 0.11f, 0.09f), around(6), along(4)), accent,
        at(vec3(0.14f, -0.02f, -0.46f)));
  for (float tilt : {-1.0f, 1.0f}) {
    // Tilted to follow the back's bulge, just outside it, so a sliding penguin shows them.
    b.Add(
        scarf, MeshBuilder::Capsule(0.085f, 0.5f, around(6), 2), accent,
        at(vec3(0.14f + 0.08f * tilt, -0.26f, -0.56f), vec3(15.0f, 0.0f, 8.0f * tilt + 6.0f), vec3(1.5f, 1.0f, 0.5f)));
  }

  // Bobble hat on the head's crown, turned up at the brim, with a white pompom.
  const int hat = b.Node("Hat", head, vec3(0.0f, 0.14f, -0.01f), vec3(-8.0f, 0.0f, 0.0f));
  b.Add(
      hat,
      ModelBuilder::Lathe({{0.0f, 0.0f}, {0.41f, 0.02f}, {0.43f, 0.12f}, {0.37f, 0.26f}, {0.22f, 0.36f}, {0.0f, 0.4f}},
                          around(14), along(5)),
      accent);
  const int trim = b.Node("HatTrim", hat, vec3(0.0f));
  b.Add(trim, ModelBuilder::Torus(0.42f, 0.075f, around(14), std::max(3, along(4))), white,
        at(vec3(0.0f, 0.04f, 0.0f)));
  b.Add(trim, MeshBuilder::Ellipsoid(vec3(0.14f), around(7), along(5)), white, at(vec3(0.0f, 0.45f, 0.0f)));
  return b.Finish();
}

}  // namespace tools
