#include "game/scene/ContentNotice.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

constexpr const char* kObjectName = "Content Notice";

}  // namespace

engine::TextLabel& ContentNotice::Show(engine::Scene& scene, const std::string& text) {
  if (engine::SceneObject* existing = scene.FindObject(kObjectName)) {
    if (auto* label = existing->GetComponentInChildren<engine::TextLabel>()) {
      label->SetText(label->GetText() + "\n" + text);
      return *label;
    }
  }
  engine::SceneObject& root = scene.CreateObject(kObjectName);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 1000;
  engine::SceneObject& line = scene.CreateObject("Content Notice Text", &root.GetTransform());
  auto& rect = line.AddComponent<engine::RectTransform>();
  // A strip across the top, inset from the edges, text from its top-left corner.
  rect.SetAnchors(engine::vec2(0.0f, 1.0f), engine::vec2(1.0f, 1.0f));
  rect.SetPivot(engine::vec2(0.5f, 1.0f));
  rect.SetSizeDelta(engine::vec2(-40.0f, 120.0f));
  rect.SetAnchoredPosition(engine::vec2(0.0f, -20.0f));
  auto& label = line.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(30.0f);
  label.SetHorizontalAlignment(engine::HorizontalAlignment::Left);
  label.SetVerticalAlignment(engine::VerticalAlignment::Top);
  label.SetColor(engine::vec4(1.0f, 0.85f, 0.2f, 1.0f));
  return label;
}
