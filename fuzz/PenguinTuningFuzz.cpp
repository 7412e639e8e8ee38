// Any bytes as a penguin tuning file: the loader never throws, and every value it
// gives is a finite number, the suspension ray length within its range 0..5.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/penguin/PenguinDataLoader.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetEcho(false);
  // The view covers the input in place and has no terminating zero, so the parser has to go by its
  // length.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PenguinData tuning = PenguinDataLoader::Parse(text, "fuzz.json", log);
  // The fields are listed by hand: a float added to PenguinData is not checked until it is added
  // here too.
  const float values[] = {tuning.forwardAccelerationIce,
                          tuning.forwardAccelerationSnow,
                          tuning.maxForwardVelocityIce,
                          tuning.maxForwardVelocitySnow,
                          tuning.maxHorizontalVelocityIce,
                          tuning.maxHorizontalVelocitySnow,
                          tuning.slowDownDragZIce,
                          tuning.slowDownDragZSnow,
                          tuning.slowDownDragXIce,
                          tuning.slowDownDragXSnow,
                          tuning.gravity,
                          tuning.centerOfMass.x,
                          tuning.centerOfMass.y,
                          tuning.centerOfMass.z,
                          tuning.springFactor,
                          tuning.dampingFactor,
                          tuning.maxDirection,
                          tuning.springStrength,
                          tuning.springDamper};
  // NaN and both infinities fail here; FuzzCheck aborts on the first one, with a message that does
  // not tell which field it was.
  for (float value : values) FuzzCheck(std::isfinite(value), "every tuning value is finite");
  // Both ends are allowed. A NaN would fail this as well, since a comparison with NaN is false.
  FuzzCheck(tuning.maxDirection >= 0.0f && tuning.maxDirection <= 5.0f, "the suspension ray length is within 0..5");
  return 0;
}
