#pragma once

#include <memory>
#include <vector>

#include "engine/render/GpuReadbackRequest.h"

namespace engine {

// The read-back states of one graphics device, kept for reuse: a state comes back
// once it is finished and no request handle holds it any more, so steady
// read-backs allocate nothing (its byte buffer and staging copy are kept too).
class ReadbackPool {
 public:
  // A finished state that nobody holds (cleared for a new request), or a new one.
  std::shared_ptr<ReadbackState> Acquire();
  // States made so far (in use or free).
  int Size() const { return static_cast<int>(_states.size()); }

 private:
  std::vector<std::shared_ptr<ReadbackState>> _states;
};

}  // namespace engine
