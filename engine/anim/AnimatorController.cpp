/*
 * Looks up states, parameters and clips by linear scan, returning the first match or -1. The
 * indices are positions in the public vectors, so reordering those makes stored indices wrong.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
