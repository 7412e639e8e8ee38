#pragma once

// A progress bar showing a road percent 0..1: the player's bar front and each bar.
class IProgressBar {
 public:
  virtual ~IProgressBar() = default;
  // Stops any animation and empties the bar.
  virtual void Reset() = 0;
  // The value the bar shows now, 0..1.
  virtual float GetProgress() = 0;
  // Shows `progress` (0..1) at once, or animated over 0.5 seconds.
  virtual void SetProgress(float progress, bool isWithAnimation) = 0;
};
