/*
 * Builds tweens that read and write one material property through a getter and a setter handed to
 * the TweenSystem. Each callback locks a weak pointer on its own, so a running tween does not keep
 * the material alive.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween DOFloat(TweenSystem& tweens, const std::shared_ptr<Material>& material, float endValue, int propertyId,
              float duration) {
  std::weak_ptr<Material> weak = material;
  return tweens
      .To<float>(
          [weak, propertyId] {
            const auto m = weak.lock();
            // The getter has to return a value even when the material is gone, so it falls back to
            // 0; the setter then skips its write.
            return m ? m->GetFloat(propertyId) : 0.0f;
          },
          [weak, propertyId](float v) {
            if (const auto m = weak.lock()) m->SetFloat(propertyId, v);
          },
          endValue, duration)
      .SetTarget(TweenTarget::Shared(material));
}

Tween DOFloat(TweenSystem& tweens, const std::shared_ptr<Material>& material, float endValue,
              std::string_view propertyName, float duration) {
  // The name is turned into an id once, here; the steps of the tween work with the id alone.
  return DOFloat(tweens, material, endValue, Shader::PropertyToID(propertyName), duration);
}

Tween DOColor(TweenSystem& tweens, const std::shared_ptr<Material>& material, vec4 endValue, int propertyId,
              float duration) {
  std::weak_ptr<Material> weak = material;
  return tweens
      .To<vec4>(
          [weak, propertyId] {
            const auto m = weak.lock();
            return m ? m->GetColor(propertyId) : vec4(0.0f);
          },
          [weak, propertyId](vec4 v) {
            if (const auto m = weak.lock()) m->SetColor(propertyId, v);
          },
          endValue, duration)
      .SetTarget(TweenTarget::Shared(material));
}

}  // namespace engine
