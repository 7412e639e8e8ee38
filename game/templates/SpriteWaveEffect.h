#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/Singleton.h"

// A one-shot outline under an object: a flat wave sprite sized to the object's
// footprint plus a 0.3 margin on each side (a mask of the footprint itself hides its
// inside), that grows by scaleFactor and changes colour over duration, then switches
// itself off. One per scene.
class SpriteWaveEffect : public Singleton<SpriteWaveEffect> {
 public:
  // The default target of Show().
  void SetTarget(engine::Ref<engine::Renderer> target) { _target = target; }
  // The wave sprite's renderer, the wave sprite's object and the mask's object.
  void SetParts(engine::Ref<engine::SpriteRenderer> spriteRenderer, engine::Ref<engine::SceneObject> sprite,
                engine::Ref<engine::SceneObject> mask) {
    _spriteRenderer = spriteRenderer;
    _sprite = sprite;
    _mask = mask;
  }
  // Colour at the start and at the end of the wave (r, g, b, a in 0..1).
  void SetColors(engine::vec4 fromColor, engine::vec4 toColor) {
    _fromColor = fromColor;
    _toColor = toColor;
  }
  // Growth of the whole effect over the wave, and the wave's length in seconds.
  void SetScaling(float scaleFactor, float duration) {
    _scaleFactor = scaleFactor;
    _duration = duration;
  }

  void Show() { Show(_target.Get()); }
  // Plays the wave under `target`; nothing happens for none. A wave still playing is
  // cut short and starts over.
  void Show(engine::Renderer* target);

 private:
  engine::Ref<engine::Renderer> _target;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::SceneObject> _sprite;
  engine::Ref<engine::SceneObject> _mask;
  engine::vec4 _fromColor{1.0f};
  engine::vec4 _toColor{1.0f, 1.0f, 1.0f, 0.0f};
  float _scaleFactor = 1.1f;
  float _duration = 1.0f;
};
