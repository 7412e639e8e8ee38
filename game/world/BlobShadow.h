#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

// A soft round contact shadow on the ground under its object, for things that move
// (penguins); still scenery has its shadows baked into its level's shadow mesh. Every
// frame after the updates a ray looks straight down from the object for the road
// (Ground layer) or a snow bank (SnowGround); the shadow lies on what it hits, turned
// with the object's heading, and shrinks and fades as the object rises, until it is
// gone at `maxHeight`. With nothing under the object it is hidden. The shadow is an
// object of its own (it must not pitch or roll with its caster) and goes with it. In a
// scene that is not drawn it does nothing.
class BlobShadow : public engine::Component {
 public:
  // Half size across and along the heading at ground level, world units.
  engine::vec2 radius{1.1f, 1.45f};
  // Height of the object's origin above its ground at rest (drawn at full size), and
  // the height above that at which the shadow is gone, world units.
  float restHeight = 2.0f;
  float maxHeight = 6.0f;
  // Darkness at rest, 0..1.
  float darkness = 0.9f;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Whether the shadow showed this frame.
  bool IsShown() const;
  // The shadow's object (empty before Start).
  engine::SceneObject* GetShadowObject() const { return _shadow.Get(); }

 private:
  engine::Ref<engine::SceneObject> _shadow;
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::MaterialPropertyBlock _block;
  float _shownDarkness = -1.0f;
};
