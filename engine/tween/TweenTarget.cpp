/*
 * Builds tween targets from a transform, an object, a shared resource or a bare pointer, pairing
 * an identity with what tells whether it still exists.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenTarget::TweenTarget(Transform& transform) : _id(&transform), _life(&transform.GetSceneObject()), _tracked(true) {}

TweenTarget::TweenTarget(Object& object) : _id(&object), _life(&object), _tracked(true) {
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) _id = &sceneObject->GetTransform();
}

TweenTarget TweenTarget::Shared(const std::shared_ptr<const void>& resource) {
  TweenTarget target;
  target._id = resource.get();
  target._resource = resource;
  // A null resource stays unset and counts as alive, since IsAlive then skips expired().
  target._shared = resource != nullptr;
  return target;
}

TweenTarget TweenTarget::Untracked(const void* id) {
  TweenTarget target;
  target._id = id;
  return target;
}

}  // namespace engine
