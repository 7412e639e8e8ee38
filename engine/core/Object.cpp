/*
 * Publishes an object's address to its Refs until it is destroyed.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : _liveness(std::make_shared<detail::Liveness>()) {
  _liveness->target = this;
}

Object::~Object() {
  _liveness->target = nullptr;
}

}  // namespace engine
