/*
 * Forwards progression events and the end-of-frame call to the one back end it owns; without a
 * back end both do nothing, and installing another destroys the previous one.
 */
#include "engine/analytics/Analytics.h"

namespace engine {

Analytics::Analytics(Scene& scene) : SceneSystem(scene) {}

Analytics::~Analytics() = default;

void Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) {
  _backend = std::move(backend);
}

void Analytics::SendProgressionEvent(ProgressionStatus status, std::string_view progressionId,
                                     const ProgressionDetails& details) {
  if (_backend) _backend->Write(status, progressionId, details);
}

void Analytics::EndOfFrame() {
  if (_backend) _backend->Poll();
}

}  // namespace engine
