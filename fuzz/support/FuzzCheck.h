#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run when a property every input must keep does not hold, so that the
// fuzzer saves the input as a crash and a replay of it fails.
inline void FuzzCheck(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}
