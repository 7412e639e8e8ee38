/*
 * Renders small scenes through the forward renderer in a headless GL context and judges them by
 * screen pixels and by the renderer's own counters. The fixture supplies a scene with a camera at
 * z = -10 looking towards the origin, a black background and no fog, so expected colours are
 * exact. Each test adds its objects, calls Start once, then Step for each frame, and only then
 * reads pixels or counts. Overlay drawing, distance switching, screenshots and the fallback for an
 * invalid shader are covered the same way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

using RGBA = std::array<std::uint8_t, 4>;

class ForwardRendererTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    scene.GetScreen() = {ScreenWidth(), ScreenHeight()};
    // Captured messages can be queried later, which the lit scene test does to prove that no error
    // was logged. Echo is off because the broken shader test provokes errors on purpose.
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.GetSystem<ForwardRenderer>();
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    camera->backgroundColor = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    cameraObject.GetTransform().SetPosition(vec3(0.0f, 0.0f, -10.0f));
    scene.GetSystem<RenderSettings>().fog = false;
  }

  RGBA Pixel(int x, int y) { return ScreenPixel(x, y); }

  Scene scene;
  // Points at the component held by the scene; set in SetUp and not owned here. The distance test
  // moves the camera through it.
  Camera* camera = nullptr;
};

// Each call makes a new Material, so a test that wants several renderers to share one must keep
// the returned pointer.
std::shared_ptr<Material> Unlit(Log& log) {
  // Particle shader: texture x vertex colour x _Color, no lighting.
  return std::make_shared<Material>(Shader::Load(engine::ContentRoot(), "Particle", log));
}

TEST_F(ForwardRendererTest, PropertyBlockOverridesOneRendererOnly) {
  const int colorId = Shader::PropertyToID("_Color");
  auto shared = Unlit(scene.GetLog());
  shared->SetColor(colorId, vec4(1.0f));
  auto quad = std::make_shared<Mesh>(MeshBuilder::Quad(4.0f, 4.0f));
  SceneObject& left = scene.CreateObject("Left");
  left.GetTransform().SetPosition(vec3(-3.0f, 0.0f, 0.0f));
  auto& leftRenderer = left.AddComponent<MeshRenderer>(quad, shared);
  SceneObject& right = scene.CreateObject("Right");
  right.GetTransform().SetPosition(vec3(3.0f, 0.0f, 0.0f));
  right.AddComponent<MeshRenderer>(quad, shared);

  MaterialPropertyBlock block;
  block.SetColor(colorId, vec4(1.0f, 0.0f, 0.0f, 1.0f));
  leftRenderer.SetPropertyBlock(block);
  scene.Start();
  scene.Step(1.0f / 60.0f);

  // The override must not be written into the shared material, or the right quad would turn red
  // too.
  EXPECT_EQ(shared->GetColor(colorId), vec4(1.0f));
  // The quads are 4 wide and centred at x = -3 and 3, so they cover -5 to -1 and 1 to 5. The
  // quarter points of the screen fall one on each.
  const RGBA l = Pixel(ScreenWidth() / 4, ScreenHeight() / 2);
  const RGBA r = Pixel(ScreenWidth() * 3 / 4, ScreenHeight() / 2);
  EXPECT_EQ(l[0], 255);
  // Green is what tells the two apart, since red is 255 in both red and white.
  EXPECT_EQ(l[1], 0);
  EXPECT_EQ(r[0], 255);
  EXPECT_EQ(r[1], 255);
}

TEST_F(ForwardRendererTest, CountsTheDrawCallsOfTheLastFrame) {
  // Two sub-meshes draw twice; a renderer outside the culled view draws nothing;
  // an overlay rectangle is one more.
  auto material = Unlit(scene.GetLog());
  auto twoParts = std::make_shared<Mesh>(MeshBuilder::Quad(2.0f, 2.0f));
  // Splits the quad's indices into 0 to 2 and 3 to 5, one triangle for each part.
  twoParts->subMeshes = {{0, 3}, {3, 3}};
  scene.CreateObject("Two Parts").AddComponent<MeshRenderer>(twoParts, material);
  SceneObject& behind = scene.CreateObject("Behind");
  // The camera stands at z = -10 and looks towards positive z, so an object at -40 is behind it
  // and is culled.
  behind.GetTransform().SetPosition(vec3(0.0f, 0.0f, -40.0f));
  behind.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Quad(2.0f, 2.0f)), material).frustumCulling =
      true;
  scene.Start();
  auto& renderer = scene.GetSystem<ForwardRenderer>();
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer.GetDrawCallCount(), 2);
  scene.GetSystem<OverlayRenderer>().DrawRect(vec2(0.0f), vec2(8.0f), vec4(1.0f));
  scene.Step(1.0f / 60.0f);
  // The count starts afresh each frame: 2 mesh parts plus 1 overlay batch make 3, where a running
  // total would have reached 5.
  EXPECT_EQ(renderer.GetDrawCallCount(), 3) << "the overlay's batch counts too, and only the last frame's";
}

TEST_F(ForwardRendererTest, AWideRendererDrawsItsFarMeshBeyondItsDistanceAndNothingPastItsDrawDistance) {
  // A quad reaching 20 units along the view (so its nearest point, not its centre,
  // decides), red near, blue far from 30 units, not drawn from 60; the camera
  // backs away and comes back.
  auto near = std::make_shared<Mesh>(MeshBuilder::Quad(4.0f, 4.0f, vec4(1.0f, 0.0f, 0.0f, 1.0f)));
  // A lone vertex, in no triangle, stretches the bounds.
  near->positions.push_back(vec3(0.0f, 0.0f, 20.0f));
  // The other vertex arrays get an entry as well, so they stay as long as the positions.
  near->normals.push_back(vec3(0.0f, 0.0f, -1.0f));
  near->uvs.push_back(vec2(0.0f));
  near->colors.push_back(vec4(1.0f));
  // The added vertex counts only once the bounds are recomputed; they then run from z = 0 to 20.
  near->RecalculateBounds();
  auto far = std::make_shared<Mesh>(MeshBuilder::Quad(4.0f, 4.0f, vec4(0.0f, 0.0f, 1.0f, 1.0f)));
  SceneObject& wide = scene.CreateObject("Wide");
  auto& renderer = wide.AddComponent<MeshRenderer>(near, Unlit(scene.GetLog()));
  renderer.SetFarMeshBeyond(far, 30.0f);
  renderer.drawDistance = 60.0f;
  scene.Start();
  struct Case {
    float distance;
    RGBA centre;
  };
  // With the camera at z = -distance, the nearest point of the bounds is exactly that far away and
  // the centre 10 units further. At 29 the centre is 39 away and would already choose the blue
  // mesh, so red proves the nearest point decides. The last case returns from beyond the draw
  // distance and must show the near mesh again.
  const Case cases[] = {{10.0f, {255, 0, 0, 255}}, {29.0f, {255, 0, 0, 255}}, {31.0f, {0, 0, 255, 255}},
                        {59.0f, {0, 0, 255, 255}}, {61.0f, {0, 0, 0, 255}},   {20.0f, {255, 0, 0, 255}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.distance);
    camera->GetTransform().SetPosition(vec3(0.0f, 0.0f, -test.distance));
    scene.Step(1.0f / 60.0f);
    const RGBA centre = Pixel(ScreenWidth() / 2, ScreenHeight() / 2);
    EXPECT_EQ(centre[0], test.centre[0]);
    EXPECT_EQ(centre[2], test.centre[2]);
    // A black pixel alone could also come from a mesh that was submitted but not seen, so the
    // count confirms that the renderer was skipped.
    EXPECT_EQ(scene.GetSystem<ForwardRenderer>().GetDrawnRendererCount(), test.distance < 60.0f ? 1 : 0);
  }
}

TEST_F(ForwardRendererTest, LitVertexColouredSceneIsNeitherUniformNorBlack) {
  SceneObject& sun = scene.CreateObject("Sun");
  sun.AddComponent<Light>();
  sun.GetTransform().SetEulerAngles(vec3(50.0f, 30.0f, 0.0f));
  auto material = std::make_shared<Material>(Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));
  const std::pair<Mesh, vec3> shapes[] = {
      {MeshBuilder::Ellipsoid(vec3(1.5f), 24, 16, vec4(0.9f, 0.3f, 0.2f, 1.0f)), vec3(-2.5f, 0.0f, 0.0f)},
      {MeshBuilder::Box(vec3(2.0f), vec4(0.2f, 0.5f, 0.9f, 1.0f)), vec3(2.5f, 0.0f, 0.0f)}};
  for (const auto& [mesh, position] : shapes) {
    SceneObject& object = scene.CreateObject("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(vec3(20.0f, 35.0f, 0.0f));
    object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(mesh), material);
  }
  scene.Start();
  scene.Step(1.0f / 60.0f);

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(Screenshot::Read(rgba, w, h));
  std::set<std::uint32_t> colours;
  std::size_t lit = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // Packs red, green and blue into one integer so that the set counts distinct colours: (1, 2,
    // 3) becomes 1 + 512 + 196608 = 197121. Alpha is left out.
    colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 60) ++lit;
  }
  EXPECT_GT(colours.size(), 20u);
  // The byte count divided by 4 is the number of pixels, so more than a tenth of the screen must
  // be brighter than the threshold.
  EXPECT_GT(lit, rgba.size() / 4 / 10);
  EXPECT_TRUE(scene.GetLog().Messages(LogLevel::Error).empty());

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_shot.png";
  // The screen is saved without another Step in between, so the file must hold the same frame as
  // the bytes read above.
  ASSERT_TRUE(Screenshot::SavePng(file.string(), scene.GetLog()));
  auto loaded = Texture2D::Load(file.string(), scene.GetLog());
  // A failed load shows as a fallback texture, which would otherwise pass for a real image.
  EXPECT_FALSE(loaded->IsFallback());
  EXPECT_EQ(loaded->GetWidth(), w);
  // The file's rows come back bottom-up as the screen had them.
  const vec4 centre = loaded->GetPixel(w / 4, h / 2);
  const std::size_t i = (static_cast<std::size_t>(h / 2) * w + w / 4) * 4;
  // The pixel comes back as 0 to 1. Bytes are whole numbers, so a tolerance of half a step demands
  // the same byte.
  EXPECT_NEAR(centre.x * 255.0f, rgba[i], 0.5f);
  std::filesystem::remove(file);
}

TEST_F(ForwardRendererTest, OverlayQuadLandsAtBottomLeftPixels) {
  scene.Start();
  auto& overlay = scene.GetSystem<OverlayRenderer>();
  // Starting at the origin, 16 by 8 pixels cover columns 0 to 15 and rows 0 to 7, so (15, 7) is
  // the last corner inside, while column 17 and row 9 lie outside.
  overlay.DrawRect(vec2(0.0f, 0.0f), vec2(16.0f, 8.0f), vec4(0.0f, 1.0f, 0.0f, 1.0f));
  scene.Step(1.0f / 60.0f);
  // Step uses up the queue, so an overlay rectangle has to be queued again for every frame it
  // should appear in.
  EXPECT_EQ(overlay.GetQueuedTriangleCount(), 0);
  EXPECT_EQ(Pixel(2, 2)[1], 255);
  EXPECT_EQ(Pixel(15, 7)[1], 255);
  EXPECT_EQ(Pixel(17, 2)[1], 0);
  EXPECT_EQ(Pixel(2, 9)[1], 0);
}

TEST_F(ForwardRendererTest, BrokenShaderDrawsWithoutCrashing) {
  // The undeclared name makes compilation fail. The result is still an object that a material
  // accepts, merely marked invalid.
  auto broken = Shader::FromSource(scene.GetContent(), "broken.glsl",
                                   "#ifdef VERTEX\nvoid main() { nonsense; }\n#endif\n", scene.GetLog());
  EXPECT_FALSE(broken->IsValid());
  SceneObject& object = scene.CreateObject("Broken");
  object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Quad(20.0f, 20.0f)),
                                    std::make_shared<Material>(broken));
  scene.Start();
  scene.Step(1.0f / 60.0f);
  const RGBA centre = Pixel(ScreenWidth() / 2, ScreenHeight() / 2);
  // An invalid shader draws in magenta, so the object stays visible: full red and blue, no green.
  // The quad of 20 by 20 covers the middle of the view.
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 255);
}

}  // namespace
}  // namespace engine
