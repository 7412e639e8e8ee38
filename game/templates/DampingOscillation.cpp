/*
 * Multiplies a decaying exponential by a cosine; t = 0 with fi0 = 0 gives 1.
 */
#include "game/templates/DampingOscillation.h"

#include <cmath>

float DampingOscillation::Calculate(float t, float bOver2M, float omega, float fi0) {
  return std::pow(2.71828f, -t * bOver2M) * std::cos(t * omega + fi0);
}
