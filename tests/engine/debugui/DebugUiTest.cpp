#include "engine/debugui/DebugUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// Adds the layer's widgets every frame and records what the game saw of the pointer.
class PanelProbe : public Component {
 public:
  void Update() override {
    DebugUi& ui = GetScene().GetSystem<DebugUi>();
    ui.Window("Probe", vec2(10.0f, 10.0f), vec2(160.0f, 120.0f), [&] {
      ui.Text("developer");
      if (ui.Button("Press me")) ++presses;
    });
    const Input& input = GetScene().GetInput();
    if (input.GetPointerDown()) seen.push_back("down");
    if (input.GetPointerUp()) seen.push_back("up");
    if (input.GetPointer()) ++heldFrames;
  }

  int presses = 0;
  int heldFrames = 0;
  std::vector<std::string> seen;
};

class DebugUiTest : public ::testing::Test {
 protected:
  DebugUiTest() {
    scene.GetScreen() = {Width, Height};
    scene.GetLog().SetEcho(false);
    probe = &scene.CreateObject("Probe").AddComponent<PanelProbe>();
    ui = &scene.GetSystem<DebugUi>();
    scene.Start();
  }

  // Pixels from the top-left, as the panel's windows are placed.
  void Press(float x, float y) { scene.GetInput().PushPointerDown(vec2(x, Height - y)); }
  void Release(float x, float y) { scene.GetInput().PushPointerUp(vec2(x, Height - y)); }
  void Frame() { scene.Step(1.0f / 60.0f); }
  void OpenWithF1() {
    scene.GetInput().PushKeyDown(Input::Key::F1);
    Frame();
    Frame();  // the window exists from its first frame on; hovering it counts from the next
  }

  Scene scene;
  PanelProbe* probe = nullptr;
  DebugUi* ui = nullptr;
};

TEST_F(DebugUiTest, StartsClosedAndF1OpensAndClosesIt) {
  Frame();
  EXPECT_FALSE(ui->IsOpen());
  OpenWithF1();
  EXPECT_TRUE(ui->IsOpen());
  scene.GetInput().PushKeyDown(Input::Key::F1);
  Frame();
  EXPECT_FALSE(ui->IsOpen());
}

TEST_F(DebugUiTest, ClickOnThePanelPressesItsButtonAndNeverReachesTheGame) {
  OpenWithF1();
  // The button sits under the title bar and the text line.
  for (float y = 40.0f; y <= 80.0f && probe->presses == 0; y += 4.0f) {
    Press(50.0f, y);
    Frame();
    Release(50.0f, y);
    Frame();
    Frame();
  }
  EXPECT_EQ(probe->presses, 1);
  // A drag that begins on the panel and ends over the game stays the panel's.
  Press(50.0f, 20.0f);
  Frame();
  scene.GetInput().PushPointerMove(vec2(300.0f, 20.0f));
  Frame();
  Release(300.0f, Height - 20.0f);
  Frame();
  Frame();
  EXPECT_TRUE(probe->seen.empty());
  EXPECT_EQ(probe->heldFrames, 0);
  // Beside the panel the finger is the game's.
  Press(280.0f, 200.0f);
  Frame();
  Release(280.0f, 200.0f);
  Frame();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DebugUiTest, AFingerTheGameHoldsStaysTheGamesOverThePanel) {
  OpenWithF1();
  Press(280.0f, 200.0f);
  Frame();
  scene.GetInput().PushPointerMove(vec2(50.0f, Height - 50.0f));
  Frame();
  Release(50.0f, 50.0f);
  Frame();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(probe->heldFrames, 2);
}

TEST_F(DebugUiTest, ClosedPanelTakesNothing) {
  Frame();
  Press(50.0f, 50.0f);
  Frame();
  Release(50.0f, 50.0f);
  Frame();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(probe->presses, 0);
}

class DebugUiDrawTest : public testsupport::HeadlessGlTest {
 protected:
  int ScreenWidth() const override { return Width; }
  int ScreenHeight() const override { return Height; }
};

// Brightness of the screen pixel at (x, y) from the top-left.
int Brightness(const std::vector<std::uint8_t>& rgba, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4;
  return rgba[at] + rgba[at + 1] + rgba[at + 2];
}

TEST_F(DebugUiDrawTest, OpenPanelIsDrawnOverTheSceneAndClosedLeavesItAlone) {
  Scene scene;
  scene.GetScreen() = {Width, Height};
  scene.GetLog().SetEcho(false);
  scene.CreateObject("Probe").AddComponent<PanelProbe>();
  DebugUi& ui = scene.GetSystem<DebugUi>();
  scene.Start();
  auto drawFrame = [&] {
    Graphics::SetRenderTarget(nullptr);
    Graphics::ClearRenderTarget(true, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    scene.Step(1.0f / 60.0f);
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(Screenshot::Read(rgba, width, height));
    EXPECT_EQ(width, Width);
    return rgba;
  };
  std::vector<std::uint8_t> closed = drawFrame();
  EXPECT_EQ(Brightness(closed, 60, 60), 0);
  ui.SetOpen(true);
  drawFrame();
  std::vector<std::uint8_t> open = drawFrame();
  // Inside the window (its background and title bar) and beside it.
  EXPECT_GT(Brightness(open, 60, 80), 20);
  EXPECT_GT(Brightness(open, 60, 18), 60);
  EXPECT_EQ(Brightness(open, 250, 200), 0);
  int lit = 0;
  for (int x = 14; x < 160; ++x) lit += Brightness(open, x, 48) > 300 ? 1 : 0;
  EXPECT_GT(lit, 3) << "no text drawn on the text line";
}

}  // namespace
}  // namespace engine
