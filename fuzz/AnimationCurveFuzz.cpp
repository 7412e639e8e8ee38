// Any bytes as an animation curve file: the loader never throws, reports a
// refused file with exactly one error, and a curve it accepts can be evaluated
// anywhere without failing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationCurveLoader.h"
#include "engine/core/Log.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<engine::AnimationCurve> curve = engine::AnimationCurveLoader::Parse(text, "fuzz.json", log);
  if (!curve) {
    FuzzCheck(log.ErrorCount() == 1, "a refused curve gives exactly one error");
    return 0;
  }
  FuzzCheck(log.ErrorCount() == 0, "an accepted curve gives no error");
  for (float t : {-1e30f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f, 1e30f}) static_cast<void>(curve->Evaluate(t));
  return 0;
}
