#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/hud/UIController.h"
#include "game/scene/RaceScene.h"
#include "support/TempDirectory.h"

// A small content folder for race tests: a short test level (a 120-unit road, a
// race of a few seconds), a level list and the bot names, with the mask PNGs copied
// from the game's content.
class TestContent {
 public:
  // The short level's file text; `extra` is spliced in before the closing brace.
  static std::string ShortLevel(const std::string& extra = "") {
    return R"({"name": "Short", "road": {"points": [[0,0,0],[0,-2,30],[0,-4,60],[0,-6,90],[0,-8,120]],
      "width": 12, "segments": 2, "masks": ["levels/masks/m0.png", "levels/masks/m1.png"]},
      "finish": {"at": 0.9, "size": [16, 6, 2]},
      "starts": [{"at": 0.1}, {"at": 0.1, "offset": -3.5}, {"at": 0.1, "offset": 3.5}, {"at": 0.08}])" +
           extra + "}";
  }

  TestContent() {
    std::filesystem::create_directories(_dir / "levels/masks");
    std::filesystem::create_directories(_dir / "bots");
    const std::filesystem::path masks = std::filesystem::path(PENGUIN_CONTENT_DIR) / "levels/masks";
    std::filesystem::copy_file(masks / "level01_0.png", _dir / "levels/masks/m0.png");
    std::filesystem::copy_file(masks / "level01_1.png", _dir / "levels/masks/m1.png");
    Write("bots/bots.json", R"({"names": ["Ann", "Bea", "Cid", "Dot", "Eve"],
      "bots": [{"slideSensitivity": 0.08}, {"slideSensitivity": 0.08}, {"slideSensitivity": 0.08}]})");
    Write("levels/a.json", ShortLevel());
    Write("levels/b.json", ShortLevel());
    List({"levels/a.json", "levels/b.json"});
  }

  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(_dir / file, std::ios::binary) << text;
  }
  void List(const std::vector<std::string>& files) const {
    std::string text = R"({"levels": [)";
    for (std::size_t i = 0; i < files.size(); ++i) text += (i ? ", \"" : "\"") + files[i] + "\"";
    Write("levels/levels.json", text + "]}");
  }
  const std::filesystem::path& Root() const { return _dir.Path(); }

 private:
  TempDirectory _dir;
};

// The race scene on the test content, without a renderer; the test is the finger.
class RaceFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit RaceFixture(int bots = 3, int storedLevel = -1, const TestContent* content = nullptr) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    if (storedLevel >= 0) scene.GetPreferences().SetInt("CurrentLevel", storedLevel);
    RaceScene::Options options;
    options.contentRoot = (content ? content : &_content)->Root();
    options.bots = bots;
    built = RaceScene::Build(scene, options);
    scene.Start();
  }

  void Frames(int count) { scene.StepFrames(count, kFrame); }
  int Frame() const { return scene.GetTime().frameCount; }
  engine::vec2 At(float x) const {
    return {x * static_cast<float>(scene.GetScreen().width), 0.4f * static_cast<float>(scene.GetScreen().height)};
  }
  void Press() { scene.GetInput().PushPointerDown(At(0.5f)); }
  void Release() { scene.GetInput().PushPointerUp(At(0.5f)); }
  bool Started() const { return built.gameManager->IsGameStarted(); }
  UIController& Ui() { return *UIController::Instance(scene); }
  int StoredLevel() { return scene.GetPreferences().GetInt("CurrentLevel", -1); }
  // Runs frames until `done` holds; false after `seconds` of game time.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  TestContent _content;
  engine::Scene scene;
  RaceScene::Built built;
};
