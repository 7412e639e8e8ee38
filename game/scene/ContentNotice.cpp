/*
 * Builds a strip of text on its own canvas, or adds to the one already in the scene. Show finds an
 * earlier notice by its object name, so the scene itself holds the state and repeated calls share
 * one strip. FitStrip has to run after each text change, because the strip's height is worked out
 * from the number of lines.
 */
#include "game/scene/ContentNotice.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

constexpr const char* kObjectName = "Content Notice";
constexpr float kFontSize = 34.0f;
// About DejaVu Sans's line height at kFontSize.
constexpr float kLineHeight = 40.0f;
constexpr float kPadding = 16.0f;

// The dark strip grows with the number of lines.
void FitStrip(engine::RectTransform& strip, const std::string& text) {
  const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  // Two lines give a height of 2 * 40 + 2 * 16 = 112. The 0 adds nothing to the width between the
  // anchors, so the strip keeps the full width.
  strip.SetSizeDelta(engine::vec2(0.0f, lines * kLineHeight + 2.0f * kPadding));
}

}  // namespace

engine::TextLabel& ContentNotice::Show(engine::Scene& scene, const std::string& text) {
  if (engine::SceneObject* existing = scene.FindObject(kObjectName)) {
    auto* label = existing->GetComponentInChildren<engine::TextLabel>();
    auto* strip = existing->GetComponentInChildren<engine::Image>();
    // If either part is gone, a new notice is built below.
    if (label && strip) {
      label->SetText(label->GetText() + "\n" + text);
      FitStrip(*strip->GetSceneObject().GetComponent<engine::RectTransform>(), label->GetText());
      return *label;
    }
  }
  engine::SceneObject& root = scene.CreateObject(kObjectName);
  root.AddComponent<engine::Canvas>().sortingOrder = 1000;

  // A dark strip across the top of the screen, the text inset in it from the top left.
  engine::SceneObject& stripObject = scene.CreateObject("Content Notice Strip", &root.GetTransform());
  auto& strip = stripObject.AddComponent<engine::RectTransform>();
  strip.SetAnchors(engine::vec2(0.0f, 1.0f), engine::vec2(1.0f, 1.0f));
  // The pivot on the top edge keeps that edge in place, so extra lines make the strip grow
  // downward.
  strip.SetPivot(engine::vec2(0.5f, 1.0f));
  strip.SetAnchoredPosition(engine::vec2(0.0f));
  FitStrip(strip, text);
  stripObject.AddComponent<engine::Image>().SetColor(engine::vec4(0.1f, 0.05f, 0.05f, 0.8f));

  engine::SceneObject& textObject = scene.CreateObject("Content Notice Text", &stripObject.GetTransform());
  auto& rect = textObject.AddComponent<engine::RectTransform>();
  rect.SetAnchors(engine::vec2(0.0f), engine::vec2(1.0f));
  rect.SetSizeDelta(engine::vec2(-2.0f * kPadding));
  auto& label = textObject.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(kFontSize);
  label.SetHorizontalAlignment(engine::HorizontalAlignment::Left);
  label.SetVerticalAlignment(engine::VerticalAlignment::Top);
  label.SetColor(engine::vec4(1.0f, 0.85f, 0.3f, 1.0f));
  return label;
}
