#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears `target` when it dies.
struct Liveness {
  Object* target = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at (scene objects, components). Owned by the
// scene through unique_ptr; a Ref never owns.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once Destroy was asked for; the object lives on until the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

 private:
  template <class T>
  friend class Ref;
  friend class Scene;
  friend class SceneObject;

  std::shared_ptr<detail::Liveness> _liveness;
  bool _destroyRequested = false;
};

// A non-owning handle that reads as empty once its target has been destroyed
// ("a destroyed component compares equal to none").
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  // The target, or nullptr when none was set or it has been destroyed.
  T* Get() const { return (_liveness && _liveness->target) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset(T* target = nullptr) {
    _target = target;
    _liveness = target ? static_cast<const Object*>(target)->_liveness : nullptr;
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* _target = nullptr;
  std::shared_ptr<detail::Liveness> _liveness;
};

}  // namespace engine
