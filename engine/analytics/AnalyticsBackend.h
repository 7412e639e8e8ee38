#pragma once

#include <string_view>

#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

// Where progression events end up (a database, a test's list). One per scene,
// installed on the scene's Analytics service. Writing never throws and never
// blocks the frame; a back end that cannot write drops the event.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // Records one event of this run.
  virtual void Write(ProgressionStatus status, std::string_view progressionId, const ProgressionDetails& details) = 0;
  // Once per frame on the main thread, at the end of the frame (reports problems found meanwhile).
  virtual void Poll() {}
};

}  // namespace engine
