#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/foundation/FloatRange.h"

namespace engine {
class Scene;
}

namespace TalvoGames {

// A general-purpose timer: waits an optional start delay, then runs one interval,
// repeated a number of times or forever; the interval is fixed or drawn from a
// FloatRange for every cycle. It reports the end of the delay, a throttled update
// tick while an interval runs, the end of each repeated cycle, and completion.
//
// Every moment is reported one frame after the time has passed it: each test reads
// the elapsed time from before the frame's step. The scene's TimerUpdater advances
// running timers once per frame. Timers live in shared_ptr (build them with Create
// or DelayedCallback): the updater holds a shared reference to each registered
// timer, so a registered timer lives at least until the updater drops it, and a
// timer is never freed while it is registered. A timer belongs to one scene and is
// not used after that scene is gone. All times are in seconds.
class TalvoTimer : public std::enable_shared_from_this<TalvoTimer> {
  struct Key {
    explicit Key() = default;
  };

 public:
  // A callback without arguments.
  using Callback = std::function<void()>;

  // Builds a stopped timer with a fixed interval (use Create).
  TalvoTimer(Key, engine::Scene& scene, float interval, float delay, int repeatCount, float updateEventInterval,
             bool isTimeScaleIndependent);
  // Builds a stopped timer whose interval is drawn from the range for every cycle (use Create).
  TalvoTimer(Key, engine::Scene& scene, FloatRange intervalRange, float delay, int repeatCount,
             float updateEventInterval, bool isTimeScaleIndependent);
  TalvoTimer(const TalvoTimer&) = delete;
  TalvoTimer& operator=(const TalvoTimer&) = delete;

  // A range timer with a start delay; started at once when autoStart.
  static std::shared_ptr<TalvoTimer> Create(engine::Scene& scene, FloatRange intervalRange, float delay,
                                            int repeatCount = 0, bool autoStart = true,
                                            float updateEventInterval = 0.0f);
  // A fixed-interval timer with a start delay; started at once when autoStart.
  static std::shared_ptr<TalvoTimer> Create(engine::Scene& scene, float interval, float delay, int repeatCount = 0,
                                            bool autoStart = true, float updateEventInterval = 0.0f);
  // A fixed-interval timer without delay or repeats; not started.
  static std::shared_ptr<TalvoTimer> Create(engine::Scene& scene, float interval);
  // A range timer without delay or repeats; not started.
  static std::shared_ptr<TalvoTimer> Create(engine::Scene& scene, FloatRange intervalRange);
  // Calls callback once after delay seconds (scaled or unscaled time); needs no handle.
  static void DelayedCallback(engine::Scene& scene, float delay, Callback callback,
                              bool isTimeScaleIndependent = false);

  // Configuration: none of these starts, stops or resets the timer.
  // Wait before the first cycle, seconds; applies once per run.
  TalvoTimer& SetDelay(float delay);
  // Length of one cycle, seconds.
  TalvoTimer& SetInterval(float interval);
  // Whether a new interval is drawn from the range after each repeated cycle.
  void SetUseIntervalRange(bool useIntervalRange) { _useIntervalRange = useIntervalRange; }
  // Stores the range and draws the interval from it now.
  TalvoTimer& SetIntervalRange(FloatRange intervalRange);
  // Lengthens (or, negative, shortens) the running cycle, seconds.
  TalvoTimer& AddInterval(float interval);
  // Whether the updater feeds unscaled frame time instead of scaled.
  TalvoTimer& SetTimeScaleIndependent(bool isTimeScaleIndependent);
  // Extra cycles after the first; -1 repeats forever. Takes effect at Start, Restart or Reset.
  TalvoTimer& SetRepeatCount(int repeatCount);
  // Replace the delay-end, completion, repeat-step and update-tick callbacks.
  TalvoTimer& OnDelayComplete(Callback callback);
  TalvoTimer& OnComplete(Callback callback);
  TalvoTimer& OnRepeatStepComplete(Callback callback);
  TalvoTimer& OnUpdate(Callback callback);

  // Runs the timer unless it is completed or running; reloads the repeat count and
  // keeps the elapsed time.
  void Start();
  // Stops a running timer, keeping its state.
  void Pause();
  // Runs a stopped timer on, keeping the remaining repeat count.
  void Resume();
  // Runs the timer again from the beginning, from any state.
  void Restart();
  // Stops the timer and clears its state; it waits for Start.
  void Reset();
  // Advances the timer by deltaTime seconds. The updater calls it every frame.
  void Update(float deltaTime);
  // The delay part of Update; returns whether the delay consumed the step.
  bool HandleDelayState(float deltaTime);

  // A frame routine that ends one frame after it has seen the delay completed.
  engine::Routine WaitForDelayComplete();
  // A frame routine that ends one frame after it has seen the timer completed (or infinite).
  engine::Routine WaitForComplete();

  // "Name: {0} IsStarted: {1}  IsCompleted: {2} ElapsedTime:{3}".
  std::string ToString() const;

  // Time since the run began, delay included, less the repeated cycles; at least 0.
  float ElapsedTimeWithDelay() const { return _elapsedTimeWithDelay > 0.0f ? _elapsedTimeWithDelay : 0.0f; }
  // Time into the current cycle; at least 0.
  float ElapsedTime() const;
  // ElapsedTime over the interval, clamped to 0..1 (0 for a negative interval); for an
  // interval of 0, 1 once the delay has ended.
  float NormalizedElapsedTime() const;
  // Interval less ElapsedTime; negative once the cycle has overrun.
  float LeftTime() const { return _interval - ElapsedTime(); }
  // Length of the current cycle, seconds.
  float Interval() const { return _interval; }
  bool IsStarted() const { return _isStarted; }
  bool IsCompleted() const { return _isCompleted; }
  bool IsDelayCompleted() const { return _isDelayCompleted; }
  bool IsTimeScaleIndependent() const { return _isTimeScaleIndependent; }
  // True when the timer repeats forever.
  bool IsInfiniteRepeat() const { return _currentRepeatCount == -1; }
  // Repeats done so far in this run; always 0 for an infinite timer.
  int CycleCount() const { return _repeatCount - _currentRepeatCount; }
  // Free label shown by ToString.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

 private:
  using CallbackPtr = std::shared_ptr<const Callback>;

  static CallbackPtr Wrap(Callback callback);
  // Calls a callback through a local reference, so that a callback replacing itself
  // (or the timer's last owner letting go) cannot free it while it runs.
  static void Invoke(const CallbackPtr& callback);
  static engine::Routine WaitUntilSeen(std::shared_ptr<TalvoTimer> timer, bool (*condition)(const TalvoTimer&));
  float DrawInterval() const;
  void Register();
  void Unregister();

  engine::Scene& _scene;
  std::string _name;
  float _interval = 0.0f;
  FloatRange _intervalRange;
  float _delay = 0.0f;
  int _repeatCount = 0;
  float _updateEventInterval = 0.0f;
  bool _isTimeScaleIndependent = false;
  bool _useIntervalRange = false;
  float _elapsedTimeWithDelay = 0.0f;
  bool _isStarted = false;
  bool _isCompleted = false;
  bool _isDelayCompleted = false;
  CallbackPtr _delayCompleteCallback;
  CallbackPtr _timerCompleteCallback;
  CallbackPtr _repeatStepCompleteCallback;
  CallbackPtr _timerUpdateCallback;
  float _lastUpdateCallElapsedTime = 0.0f;
  int _currentRepeatCount = 0;
};

}  // namespace TalvoGames
