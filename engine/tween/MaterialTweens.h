#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Material;
class TweenSystem;

// Tweens of material properties. A material is shared by everything drawn with it; the
// tween holds it weakly and dies with it. Target: TweenTarget::Shared(material), so
// tweens.KillTweensOf(TweenTarget::Shared(material)) stops them. Durations in seconds.

// A float property by id (Shader::PropertyToID).
Tween DOFloat(TweenSystem& tweens, const std::shared_ptr<Material>& material, float endValue, int propertyId,
              float duration);
// A float property by name ("_Arc2").
Tween DOFloat(TweenSystem& tweens, const std::shared_ptr<Material>& material, float endValue,
              std::string_view propertyName, float duration);
// A colour property by id (r, g, b, a in 0..1).
Tween DOColor(TweenSystem& tweens, const std::shared_ptr<Material>& material, vec4 endValue, int propertyId,
              float duration);

}  // namespace engine
