/*
 * Tests culling at two levels. The table of boxes checks the frustum alone, built from a camera's
 * matrices, with no drawing. The last test then renders a frame with four boxes and counts how
 * many the renderer drew, which shows that culling applies only to renderers that ask for it.
 */
#include "engine/render/ViewFrustum.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

// A cube given by centre and half its edge length. The name becomes part of the test's name, where
// GoogleTest takes no spaces, hence the joined words.
struct BoxCase {
  const char* name;
  vec3 centre;
  float half;
  bool inside;
};

class ViewFrustumCases : public testing::TestWithParam<BoxCase> {};

// A camera at the origin looking along +z: 60 degrees of view, square, planes 0.3 and 1000.
TEST_P(ViewFrustumCases, KeepsBoxesThatReachIntoTheViewAndDropsTheRest) {
  Scene scene;
  // The square screen gives the camera an aspect ratio of 1, so it has to be set before the
  // projection matrix is read.
  scene.GetScreen() = {100, 100};
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  // View first, then projection: the product takes world space to clip space, so boxes can be
  // tested in world coordinates.
  const ViewFrustum frustum(camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix());
  const BoxCase& c = GetParam();
  EXPECT_EQ(frustum.Intersects(Bounds{c.centre - vec3(c.half), c.centre + vec3(c.half)}), c.inside);
}

// At depth 50 the view reaches 50 x tan 30 degrees, about 28.9, to each side. The straddling box
// spans x from -31.5 to -27.5 and so crosses the left edge, while those at 200 and 80 are well
// outside. In depth, 995 to 1005 crosses the far plane at 1000, and 1099 to 1101 lies beyond it.
INSTANTIATE_TEST_SUITE_P(Boxes, ViewFrustumCases,
                         testing::Values(BoxCase{"Ahead", vec3(0, 0, 50), 1.0f, true},
                                         BoxCase{"Behind", vec3(0, 0, -50), 1.0f, false},
                                         BoxCase{"AroundTheCamera", vec3(0, 0, 0), 5.0f, true},
                                         BoxCase{"FarOffToTheRight", vec3(200, 0, 50), 1.0f, false},
                                         BoxCase{"StraddlingTheLeftEdge", vec3(-29.5f, 0, 50), 2.0f, true},
                                         BoxCase{"AboveTheView", vec3(0, 80, 50), 1.0f, false},
                                         BoxCase{"BeyondTheFarPlane", vec3(0, 0, 1100), 1.0f, false},
                                         BoxCase{"ReachingPastTheFarPlane", vec3(0, 0, 1000), 5.0f, true}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

class FrustumCullingTest : public testsupport::HeadlessGlTest {};

TEST_F(FrustumCullingTest, OnlyRenderersThatOptInAreSkippedOutOfView) {
  Scene scene;
  scene.GetLog().SetEcho(false);
  scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
  ForwardRenderer& renderer = scene.GetSystem<ForwardRenderer>();
  scene.CreateObject("Camera").AddComponent<Camera>();
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Box(vec3(1.0f)));
  auto material = std::make_shared<Material>(Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));
  std::vector<MeshRenderer*> renderers;
  // Two pairs, each with one box ahead of the camera and one behind it. All share a mesh and
  // material, so position and the culling flag are the only differences.
  for (vec3 at : {vec3(0, 0, 10), vec3(0, 0, -10), vec3(0, 0, 10), vec3(0, 0, -10)}) {
    SceneObject& object = scene.CreateObject("Box");
    object.GetTransform().SetPosition(at);
    renderers.push_back(&object.AddComponent<MeshRenderer>(mesh, material));
  }
  // Only the second pair opts in, and of that pair only the last box is out of view.
  renderers[2]->frustumCulling = true;
  renderers[3]->frustumCulling = true;
  scene.Start();
  scene.StepFrames(1);
  // Both in view, and the one behind the camera that did not opt in.
  EXPECT_EQ(renderer.GetDrawnRendererCount(), 3);
}

}  // namespace
}  // namespace engine
