/*
 * Scans a span of amounts once, keeping the largest seen.
 */
#include "game/toolkit/LongMax.h"

#include <limits>

std::int64_t LongMax::Max(std::span<const std::int64_t> numbers) {
  std::int64_t best = std::numeric_limits<std::int64_t>::min();
  for (std::int64_t n : numbers)
    if (n > best) best = n;
  return best;
}

double LongMax::Max(std::span<const double> numbers) {
  double best = std::numeric_limits<double>::lowest();
  // A NaN element compares false and is passed over.
  for (double n : numbers)
    if (n > best) best = n;
  return best;
}
