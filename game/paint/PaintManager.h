#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "game/foundation/Singleton.h"
#include "game/paint/Paintable.h"

namespace engine {
class Shader;
}
class IsOnIceDetector;

// The one place that touches the GPU for ice, for all penguins: Paint draws a
// stroke into a road segment's mask, IsOnIce reads one texel of a mask back
// without ever stalling a frame and tells a detector whether it is ice. The scene
// holds one (the trail painters and detectors find it through Instance).
class PaintManager : public Singleton<PaintManager> {
 public:
  // Blue byte above which a read-back texel is ice (153 of 255 is 60 % blue).
  static constexpr int IceBlueThreshold = 153;

  PaintManager();

  // Shader property ids, computed at construction in this order.
  const int startPositionID;
  const int endPositionID;
  const int hardnessID;
  const int strengthID;
  const int radiusID;
  const int colorID;
  const int textureID;

  // The paint shader (set by the scene; when empty at creation, "Paint" is loaded).
  std::shared_ptr<engine::Shader> texturePaint;

  // Draws one stroke into `paintable`'s mask: the capsule from `startPos` to
  // `endPos` (world points) of `radius` world units, shaped by `hardness` and
  // `strength` (see the paint shader), painted in the ice colour over the previous
  // mask; the result is then copied into the swap texture, so the next stroke
  // starts from it. Submitted to the GPU when it returns. A segment without a mask
  // yet, or a paint shader that did not compile, leaves the mask alone.
  void Paint(Paintable& paintable, engine::vec3 startPos, engine::vec3 endPos, float radius, float hardness,
             float strength);

  // A frame routine (not yet started) that reads the mask texel under `uv` of
  // `paintable` back from the GPU and, when the read-back completes, sets the
  // detector's on-ice flag (blue byte above IceBlueThreshold). It polls the request
  // right after issuing it and then once per frame, never waiting. Start it on the
  // detector, so that it ends with it; a failed read-back, or a detector gone
  // meanwhile, changes nothing.
  engine::Routine IsOnIce(engine::Ref<Paintable> paintable, engine::vec2 uv,
                          engine::Ref<IsOnIceDetector> isOnIceDetector);

  // The mask texel (column, row) that texture coordinate `uv` reads: each
  // coordinate clamped to 0..1 and scaled to the mask, the last column and row
  // included at 1.
  static glm::ivec2 TexelAt(engine::vec2 uv);

  const engine::Material* GetPaintMaterial() const { return _paintMaterial.get(); }
  const engine::CommandBuffer& GetCommandBuffer() const { return _command; }
  // The ice colour, opaque pure blue.
  engine::vec4 GetPaintedColor() const { return _paintedColor; }

  void Awake() override;

 private:
  std::unique_ptr<engine::Material> _paintMaterial;
  engine::CommandBuffer _command;
  engine::vec4 _paintedColor{0.0f, 0.0f, 1.0f, 1.0f};
};
