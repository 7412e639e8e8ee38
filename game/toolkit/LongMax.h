#pragma once

#include <cstdint>
#include <span>

// Maximum of an array of amounts.
class LongMax {
 public:
  LongMax() = delete;

  // The largest element; the smallest 64-bit integer for an empty array.
  static std::int64_t Max(std::span<const std::int64_t> numbers);
  // The largest element; the lowest finite double for an empty array.
  static double Max(std::span<const double> numbers);
};
