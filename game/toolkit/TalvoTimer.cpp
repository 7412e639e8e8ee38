/*
 * Counts time through a delay and then one or more intervals, firing callbacks at the boundaries.
 * Start, Resume and Restart register the timer with the scene's TimerUpdater; Pause, Reset and
 * completion take it off again. Update moves a single elapsed time that covers the delay and the
 * current interval together, and its position decides which phase a step belongs to. Registration
 * uses shared_from_this, so a timer has to be owned by a shared_ptr, as the Create functions
 * arrange.
 */
#include "game/toolkit/TalvoTimer.h"

#include "engine/scene/Scene.h"
#include "game/toolkit/NumberUtils.h"
#include "game/toolkit/TimerUpdater.h"

namespace TalvoGames {

TalvoTimer::TalvoTimer(Key, engine::Scene& scene, float interval, float delay, int repeatCount,
                       float updateEventInterval, bool isTimeScaleIndependent)
    : _scene(scene),
      _interval(interval),
      _delay(delay),
      _repeatCount(repeatCount),
      _updateEventInterval(updateEventInterval),
      _isTimeScaleIndependent(isTimeScaleIndependent),
      _currentRepeatCount(repeatCount) {}

TalvoTimer::TalvoTimer(Key key, engine::Scene& scene, FloatRange intervalRange, float delay, int repeatCount,
                       float updateEventInterval, bool isTimeScaleIndependent)
    : TalvoTimer(key, scene, intervalRange.RandomValueInRange(scene.GetRandom()), delay, repeatCount,
                 updateEventInterval, isTimeScaleIndependent) {
  // Draws again, so the first cycle uses this second draw and not the one passed to the delegated
  // constructor.
  SetIntervalRange(intervalRange);
  // Makes Update draw a new interval after a repeat; SetIntervalRange alone does not turn this on.
  _useIntervalRange = true;
}

std::shared_ptr<TalvoTimer> TalvoTimer::Create(engine::Scene& scene, FloatRange intervalRange, float delay,
                                               int repeatCount, bool autoStart, float updateEventInterval) {
  auto timer =
      std::make_shared<TalvoTimer>(Key{}, scene, intervalRange, delay, repeatCount, updateEventInterval, false);
  // Start cannot move into the constructor: shared_from_this works only once make_shared has
  // returned the owner.
  if (autoStart) timer->Start();
  return timer;
}

std::shared_ptr<TalvoTimer> TalvoTimer::Create(engine::Scene& scene, float interval, float delay, int repeatCount,
                                               bool autoStart, float updateEventInterval) {
  auto timer = std::make_shared<TalvoTimer>(Key{}, scene, interval, delay, repeatCount, updateEventInterval, false);
  if (autoStart) timer->Start();
  return timer;
}

std::shared_ptr<TalvoTimer> TalvoTimer::Create(engine::Scene& scene, float interval) {
  return Create(scene, interval, 0.0f, 0, false, 0.0f);
}

std::shared_ptr<TalvoTimer> TalvoTimer::Create(engine::Scene& scene, FloatRange intervalRange) {
  return Create(scene, intervalRange, 0.0f, 0, false, 0.0f);
}

void TalvoTimer::DelayedCallback(engine::Scene& scene, float delay, Callback callback, bool isTimeScaleIndependent) {
  // With no interval and no repeats, completion follows soon after the delay. The local reference
  // ends with this function, so the one Register hands to the updater is all that is passed on.
  auto timer = std::make_shared<TalvoTimer>(Key{}, scene, 0.0f, delay, 0, 0.0f, isTimeScaleIndependent);
  timer->OnComplete(std::move(callback));
  timer->Start();
}

TalvoTimer& TalvoTimer::SetDelay(float delay) {
  _delay = delay;
  return *this;
}

TalvoTimer& TalvoTimer::SetInterval(float interval) {
  _interval = interval;
  return *this;
}

TalvoTimer& TalvoTimer::SetIntervalRange(FloatRange intervalRange) {
  _intervalRange = intervalRange;
  _interval = DrawInterval();
  return *this;
}

TalvoTimer& TalvoTimer::AddInterval(float interval) {
  _interval += interval;
  return *this;
}

TalvoTimer& TalvoTimer::SetTimeScaleIndependent(bool isTimeScaleIndependent) {
  _isTimeScaleIndependent = isTimeScaleIndependent;
  return *this;
}

TalvoTimer& TalvoTimer::SetRepeatCount(int repeatCount) {
  // Leaves the remaining count of the current run alone; Start, Restart and Reset copy the new
  // number into it, Resume does not.
  _repeatCount = repeatCount;
  return *this;
}

TalvoTimer& TalvoTimer::OnDelayComplete(Callback callback) {
  _delayCompleteCallback = Wrap(std::move(callback));
  return *this;
}

TalvoTimer& TalvoTimer::OnComplete(Callback callback) {
  _timerCompleteCallback = Wrap(std::move(callback));
  return *this;
}

TalvoTimer& TalvoTimer::OnRepeatStepComplete(Callback callback) {
  _repeatStepCompleteCallback = Wrap(std::move(callback));
  return *this;
}

TalvoTimer& TalvoTimer::OnUpdate(Callback callback) {
  _timerUpdateCallback = Wrap(std::move(callback));
  return *this;
}

TalvoTimer::CallbackPtr TalvoTimer::Wrap(Callback callback) {
  // An empty function becomes a null pointer, so Invoke needs just one test.
  if (!callback) return nullptr;
  return std::make_shared<const Callback>(std::move(callback));
}

void TalvoTimer::Invoke(const CallbackPtr& callback) {
  if (!callback) return;
  // The copy keeps the function alive while it runs, even if it replaces its own slot by setting a
  // new callback.
  const CallbackPtr running = callback;
  (*running)();
}

float TalvoTimer::DrawInterval() const {
  return _intervalRange.RandomValueInRange(_scene.GetRandom());
}

void TalvoTimer::Register() {
  if (TimerUpdater* updater = TimerUpdater::Instance(_scene)) updater->RegisterTimer(shared_from_this());
}

void TalvoTimer::Unregister() {
  if (TimerUpdater* updater = TimerUpdater::Instance(_scene)) updater->UnregisterTimer(shared_from_this());
}

void TalvoTimer::Start() {
  // A completed timer ignores Start until Reset or Restart clears the flag.
  if (_isCompleted || _isStarted) return;
  _isStarted = true;
  // Calling Start on a paused timer refills the repeats but keeps the elapsed time; Resume keeps
  // both.
  _currentRepeatCount = _repeatCount;
  Register();
}

void TalvoTimer::Pause() {
  if (_isCompleted || !_isStarted) return;
  _isStarted = false;
  Unregister();
}

void TalvoTimer::Resume() {
  if (_isCompleted || _isStarted) return;
  _isStarted = true;
  Register();
}

void TalvoTimer::Restart() {
  Unregister();
  _elapsedTimeWithDelay = 0.0f;
  _isStarted = true;
  _isCompleted = false;
  _isDelayCompleted = false;
  _lastUpdateCallElapsedTime = 0.0f;
  _currentRepeatCount = _repeatCount;
  Register();
}

void TalvoTimer::Reset() {
  Unregister();
  _elapsedTimeWithDelay = 0.0f;
  _isStarted = false;
  _isCompleted = false;
  _isDelayCompleted = false;
  _lastUpdateCallElapsedTime = 0.0f;
  _currentRepeatCount = _repeatCount;
}

// Returns true when the step belongs to the delay, including the step that crosses its end. With a
// delay of 1 and steps of 0.4, the step from 0.8 to 1.2 fires the callback and the interval is
// first looked at in the next Update. A zero delay still uses up the first step this way.
bool TalvoTimer::HandleDelayState(float deltaTime) {
  const float e = _elapsedTimeWithDelay;
  if (_isDelayCompleted || e < 0.0f || e > _delay) return false;
  const float next = e + deltaTime;
  if (next >= 0.0f && next <= _delay) return true;
  _isDelayCompleted = true;
  Invoke(_delayCompleteCallback);
  return true;
}

void TalvoTimer::Update(float deltaTime) {
  // A callback may drop the last outside reference; keep the timer alive to the end.
  const std::shared_ptr<TalvoTimer> keepAlive = weak_from_this().lock();
  // Every test reads the elapsed time from before this step.
  const float e = _elapsedTimeWithDelay;
  // The returns inside leave just this lambda, so the elapsed time below is still advanced
  // whichever phase handled the step.
  [&] {
    if (HandleDelayState(deltaTime)) return;

    if (_delay <= e && e <= _delay + _interval) {
      if (_lastUpdateCallElapsedTime >= _updateEventInterval) {
        // Subtracting instead of zeroing carries the remainder over: with an event interval of 0.5
        // and steps of 0.2, the event fires at 0.6 and 0.1 is kept. An event interval of 0 fires
        // on each step of the interval phase.
        _lastUpdateCallElapsedTime -= _updateEventInterval;
        Invoke(_timerUpdateCallback);
      }
      _lastUpdateCallElapsedTime += deltaTime;
      return;
    }
    _lastUpdateCallElapsedTime += deltaTime;

    // The count is of extra cycles, and -1 repeats without end. A count of 2 gives three cycles:
    // two repeat callbacks, then completion. With no delay, an interval of 1 and steps of 0.4, an
    // elapsed time of 1.2 drops to 0.2 and this step then makes it 0.6.
    if (_currentRepeatCount > 0 || _currentRepeatCount == -1) {
      // Only the interval is taken off: the delay counts once per run and the
      // overshoot carries into the next cycle.
      _elapsedTimeWithDelay -= _interval;
      if (_currentRepeatCount > 0) --_currentRepeatCount;
      Invoke(_repeatStepCompleteCallback);
      // Drawn after the subtraction, which must use the length of the cycle that just ended, and
      // after the callback, so with a range in use it replaces an interval set there.
      if (_useIntervalRange) _interval = DrawInterval();
      return;
    }

    // Leaving the updater and setting the flag come before the callback; done afterwards, they
    // would undo a Restart made inside it.
    Unregister();
    _isCompleted = true;
    Invoke(_timerCompleteCallback);
  }();
  if (!_isCompleted) _elapsedTimeWithDelay += deltaTime;
}

float TalvoTimer::ElapsedTime() const {
  // Reads 0 during the delay and covers just the current cycle, since Update takes finished
  // intervals off.
  const float elapsed = _elapsedTimeWithDelay - _delay;
  return elapsed > 0.0f ? elapsed : 0.0f;
}

float TalvoTimer::NormalizedElapsedTime() const {
  const float elapsed = ElapsedTime();
  // A cycle without length is done as soon as it begins; 0 / 0 would read NaN.
  if (_interval == 0.0f) return elapsed > 0.0f || _isDelayCompleted ? 1.0f : 0.0f;
  // The last step of a cycle can overshoot: 1.2 over an interval of 1 is held at 1.
  const float normalized = elapsed / _interval;
  return normalized < 0.0f ? 0.0f : (normalized > 1.0f ? 1.0f : normalized);
}

// Takes the shared_ptr by value so the coroutine itself keeps the timer alive while it waits.
engine::Routine TalvoTimer::WaitUntilSeen(std::shared_ptr<TalvoTimer> timer, bool (*condition)(const TalvoTimer&)) {
  while (true) {
    // Sampled before the wait, so the routine ends one frame after the condition is seen, even if
    // it already holds at the start.
    const bool seen = condition(*timer);
    co_await engine::WaitFrames{1};
    if (seen) co_return;
  }
}

engine::Routine TalvoTimer::WaitForDelayComplete() {
  return WaitUntilSeen(shared_from_this(), [](const TalvoTimer& t) { return t.IsDelayCompleted(); });
}

engine::Routine TalvoTimer::WaitForComplete() {
  // An endless timer never completes, so it counts as done here instead of blocking the waiter
  // forever.
  return WaitUntilSeen(shared_from_this(), [](const TalvoTimer& t) { return t.IsCompleted() || t.IsInfiniteRepeat(); });
}

std::string TalvoTimer::ToString() const {
  return "Name: " + _name + " IsStarted: " + (_isStarted ? "True" : "False") +
         "  IsCompleted: " + (_isCompleted ? "True" : "False") +
         " ElapsedTime:" + Tools::Extensions::NumberUtils::FToStr(ElapsedTime());
}

}  // namespace TalvoGames
