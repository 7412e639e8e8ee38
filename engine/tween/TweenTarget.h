#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Transform;

// What a tween animates: an identity for TweenSystem::KillTweensOf, and, when it is
// a scene object, a component or a shared resource, a lifetime: a tween whose target
// has been destroyed is killed (without completing) instead of touching freed memory.
class TweenTarget {
 public:
  TweenTarget() = default;
  // The transform, alive as long as its scene object.
  TweenTarget(Transform& transform);
  // A component, alive until destroyed. A scene object stands for its transform, so
  // KillTweensOf(object) and KillTweensOf(object.GetTransform()) find the same tweens.
  TweenTarget(Object& object);
  // A shared resource (a material): alive while any shared_ptr to it is.
  static TweenTarget Shared(const std::shared_ptr<const void>& resource);
  // An identity without lifetime tracking (any plain object).
  static TweenTarget Untracked(const void* id);

  // The identity compared by KillTweensOf; nullptr when none is set.
  const void* Id() const { return _id; }
  bool IsSet() const { return _id != nullptr; }
  // False once a tracked target has been destroyed; true for untracked and unset ones.
  bool IsAlive() const { return (!_tracked || _life.Get() != nullptr) && (!_shared || !_resource.expired()); }

 private:
  const void* _id = nullptr;
  Ref<Object> _life;
  std::weak_ptr<const void> _resource;
  bool _tracked = false;
  bool _shared = false;
};

}  // namespace engine
