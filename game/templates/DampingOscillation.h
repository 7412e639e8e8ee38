#pragma once

// A damped oscillation.
class DampingOscillation {
 public:
  DampingOscillation() = delete;

  // 2.71828^(-t * bOver2M) * cos(t * omega + fi0) in single precision: t in
  // seconds, bOver2M the damping per second, omega radians per second, fi0 radians.
  static float Calculate(float t, float bOver2M, float omega, float fi0);
};
