/*
 * Drives the tween shortcuts for UI widgets, materials and rigid bodies through a real scene and
 * reads the results back from the components. The tests step 0.1 s frames until a tween is partway
 * or done. They also check how such tweens end early: by a kill on their target, or because the
 * target itself is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/RigidBodyTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class ShortcutTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    scene.Start();
  }
  void Frames(int count) { scene.StepFrames(count, 0.1f); }

  Scene scene;
  // Initialized from scene, so it must stay declared after it: members are built in declaration
  // order.
  TweenSystem& tweens = scene.GetSystem<TweenSystem>();
};

TEST_F(ShortcutTweensTest, Widgets_SliderValueAndImageFadeReachTheirEnds) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& bar = scene.CreateObject("Bar", &canvas.GetTransform());
  bar.AddComponent<RectTransform>();
  Slider& slider = bar.AddComponent<Slider>();
  int notified = 0;
  slider.onValueChanged.Subscribe([&](float) { ++notified; });
  DOValue(slider, 0.8f, 0.5f).SetEase(Ease::Linear);
  SceneObject& icon = scene.CreateObject("Icon", &canvas.GetTransform());
  icon.AddComponent<RectTransform>();
  Image& image = icon.AddComponent<Image>();
  DOFade(image, 0.0f, 0.5f);
  RectTransform& rect = *icon.GetComponent<RectTransform>();
  DOAnchorPosY(rect, 300.0f, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(slider.GetValue(), 0.8f);
  // The linear tween writes a different value in each of the five frames, hence one notification
  // per frame.
  EXPECT_EQ(notified, 5);
  EXPECT_FLOAT_EQ(image.GetAlpha(), 0.0f);
  // Fading touches alpha alone; the colour channels must survive it.
  EXPECT_FLOAT_EQ(image.GetColor().x, 1.0f);
  EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 300.0f);

  // Stopping a slider's tweens leaves it where it stands.
  DOValue(slider, 0.0f, 1.0f);
  Frames(2);
  // The first slider tween has finished and no longer counts, so just the new one is killed.
  EXPECT_EQ(tweens.KillTweensOf(slider), 1);
  const float stopped = slider.GetValue();
  Frames(5);
  EXPECT_EQ(slider.GetValue(), stopped);
}

TEST_F(ShortcutTweensTest, Material_FloatTweenStopsWithTheMaterial) {
  auto material = std::make_shared<Material>(nullptr);
  const int arc = Shader::PropertyToID("_Arc2");
  material->SetFloat(arc, 360.0f);
  // Speed-based makes the last argument a rate: 360 units at 360 per second take 1 s, so after 0.5
  // s the value is 180.
  DOFloat(tweens, material, 0.0f, "_Arc2", 360.0f).SetSpeedBased().SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(material->GetFloat(arc), 180.0f, 1e-3f);
  EXPECT_TRUE(tweens.IsTweening(TweenTarget::Shared(material)));
  // This drops the test's only pointer while half the tween is left. The tween must not keep the
  // material alive, and it goes away by the next frame.
  material.reset();
  Frames(1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(ShortcutTweensTest, RigidBody_TurnsToTheAskedWorldOrientation) {
  SceneObject& penguin = scene.CreateObject("Penguin");
  RigidBody& body = penguin.AddComponent<RigidBody>();
  penguin.AddComponent<BoxCollider>();
  // Without gravity the body does not fall while the tween turns it.
  body.SetUseGravity(false);
  Tween tween = DORotate(body, vec3(70.0f, 0.0f, 0.0f), 0.2f);
  Frames(2);
  EXPECT_FALSE(tween.IsActive());
  // Compares orientations instead of Euler angles, which can spell one orientation in several
  // ways. The body and its transform must both arrive.
  EXPECT_LT(Math::Angle(body.GetRotation(), Math::Euler(vec3(70.0f, 0.0f, 0.0f))), 0.01f);
  EXPECT_LT(Math::Angle(penguin.GetTransform().GetRotation(), Math::Euler(vec3(70.0f, 0.0f, 0.0f))), 0.01f);
}

}  // namespace
}  // namespace engine
