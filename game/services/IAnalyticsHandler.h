#pragma once

// An analytics handler: listens to the analytics manager's level events and
// reports them somewhere. Handlers are components; Start is their before-first-
// frame step, in which they find the manager and subscribe.
class IAnalyticsHandler {
 public:
  virtual ~IAnalyticsHandler() = default;
  // Before the handler's first frame.
  virtual void Start() = 0;
  // A race of level `startedLevel` (zero-based index) started.
  virtual void OnLevelStart(int startedLevel) = 0;
  // The race of level `failedLevel` ended in a place other than first.
  virtual void OnLevelFailed(int failedLevel) = 0;
  // The race of level `completedLevel` ended in first place.
  virtual void OnLevelComplete(int completedLevel) = 0;
};
