/*
 * Seeds the generator from the clock's tick count, cut to 32 bits.
 */
#include "game/foundation/ShuffleRandom.h"

#include <chrono>
#include <cstdint>

ShuffleRandom::ShuffleRandom(engine::Scene& scene)
    : engine::SceneSystem(scene),
      _random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}
