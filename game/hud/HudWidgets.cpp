/*
 * Builds HUD elements as child objects of a given parent. Rect creates the object and its
 * RectTransform, Centered and Stretch fix the anchors for the two common layouts, and Picture and
 * Label add a graphic to an existing rect. ShadowedLabel and PushButton combine these, making the
 * shadow as a separate, earlier sibling of the element it belongs to.
 */
#include "game/hud/HudWidgets.h"

#include "engine/scene/Scene.h"

using engine::vec2;
using engine::vec4;

engine::RectTransform& HudWidgets::Rect(engine::SceneObject& parent, const std::string& name, vec2 anchorMin,
                                        vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform& HudWidgets::Centered(engine::SceneObject& parent, const std::string& name, vec2 position,
                                            vec2 size) {
  return Rect(parent, name, vec2(0.5f), vec2(0.5f), vec2(0.5f), position, size);
}

engine::RectTransform& HudWidgets::Stretch(engine::SceneObject& parent, const std::string& name) {
  // Anchors on opposite corners with a zero size delta keep the rect equal to its parent, even
  // when the parent is resized.
  return Rect(parent, name, vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f), vec2(0.0f));
}

engine::Image& HudWidgets::Picture(engine::RectTransform& rect, std::shared_ptr<const engine::Sprite> sprite,
                                   vec4 color, float cornerRadius, float spriteRadius) {
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  // Off for every picture, so a decoration does not take the pointer from a button; PushButton
  // turns it back on for its face.
  image.SetRaycastTarget(false);
  if (cornerRadius > 0.0f) {
    image.SetType(engine::ImageType::Sliced);
    // More texels per unit make the sliced corners smaller: a 64-texel radius shown at 32 units
    // needs 64 / 32 = 2.
    image.SetPixelsPerUnit(spriteRadius / cornerRadius);
  }
  return image;
}

engine::TextLabel& HudWidgets::Label(engine::RectTransform& rect, const std::string& text, float fontSize, vec4 color,
                                     bool bold) {
  auto& label = rect.GetSceneObject().AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  label.SetRaycastTarget(false);
  return label;
}

engine::TextLabel& HudWidgets::ShadowedLabel(engine::SceneObject& parent, const std::string& name,
                                             const std::string& text, float fontSize, vec2 position, vec2 size) {
  // The drop grows with the font: at size 100 the dark copy sits 7 units lower.
  engine::RectTransform& shadow = Centered(parent, name + " Shadow", position + vec2(0.0f, -fontSize * 0.07f), size);
  Label(shadow, text, fontSize, vec4(0.05f, 0.08f, 0.2f, 0.45f), true);
  return Label(Centered(parent, name, position, size), text, fontSize, White, true);
}

engine::Button& HudWidgets::PushButton(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                       std::shared_ptr<const engine::Sprite> face,
                                       std::shared_ptr<const engine::Sprite> shadow, vec4 color, vec2 position,
                                       vec2 size) {
  // The extra 56 units put 28 beyond each edge; lowered by 14, the shadow reaches 42 below the
  // face and 14 above it.
  Picture(Centered(parent, name + " Shadow", position + vec2(0.0f, -14.0f), size + vec2(56.0f)), std::move(shadow),
          vec4(0.0f, 0.0f, 0.0f, 0.3f), 52.0f);
  engine::RectTransform& rect = Centered(parent, name, position, size);
  // The corner radius follows the height, so a button 100 units high gets 32.
  engine::Image& image = Picture(rect, std::move(face), color, size.y * 0.32f);
  image.SetRaycastTarget(true);
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  button.targetGraphic = image;
  // The caption sits on the face, above the lip.
  engine::RectTransform& text = Rect(rect.GetSceneObject(), name + " Caption", vec2(0.0f), vec2(1.0f), vec2(0.5f),
                                     vec2(0.0f, size.y * 0.05f), vec2(0.0f));
  // For a height of 100 the font size is 40 and the caption rect is raised by 5.
  Label(text, caption, size.y * 0.4f, White, true);
  return button;
}
