#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(TextLabel3D, ScreenHeightLimitShrinksOnlyLabelsCloseToTheCamera) {
  Scene scene;
  auto& label = scene.CreateObject("Label").AddComponent<TextLabel3D>();
  label.characterSize = 0.6f;
  RenderView view;
  view.projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.1f, 500.0f);
  // A 0.6 line 1 unit ahead covers 0.6 / (2 tan 30 degrees) = 0.52 of the view's height.
  label.GetTransform().SetPosition(vec3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(label.ScreenLimitScale(view), 1.0f);
  label.maxScreenHeight = 0.04f;
  EXPECT_NEAR(label.ScreenLimitScale(view), 0.04f / 0.5196f, 1e-3f);
  // 20 units ahead it covers 0.026: within the limit.
  label.GetTransform().SetPosition(vec3(0.0f, 0.0f, 20.0f));
  EXPECT_EQ(label.ScreenLimitScale(view), 1.0f);
  // Behind the camera nothing is drawn anyway.
  label.GetTransform().SetPosition(vec3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(label.ScreenLimitScale(view), 1.0f);
}

}  // namespace
}  // namespace engine
