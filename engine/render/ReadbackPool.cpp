/*
 * Hands out the first finished state that only the pool still holds, reset for reuse, and
 * otherwise adds a new one.
 */
#include "engine/render/ReadbackPool.h"

namespace engine {

std::shared_ptr<ReadbackState> ReadbackPool::Acquire() {
  for (const std::shared_ptr<ReadbackState>& state : _states) {
    if (state.use_count() != 1 || !state->done) continue;
    state->done = false;
    state->error = false;
    state->data.clear();
    return state;
  }
  _states.push_back(std::make_shared<ReadbackState>());
  return _states.back();
}

}  // namespace engine
