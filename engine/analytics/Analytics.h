#pragma once

#include <memory>
#include <string_view>

#include "engine/analytics/AnalyticsBackend.h"
#include "engine/analytics/AnalyticsEvent.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

// The analytics service of a scene (scene.GetSystem<Analytics>()): the game
// initialises it and sends progression events; the installed back end stores
// them. Without a back end events go nowhere, so scenes in tests and demos need
// no database.
class Analytics : public SceneSystem {
 public:
  explicit Analytics(Scene& scene);
  ~Analytics() override;

  // Installs where events go (nullptr: nowhere).
  void SetBackend(std::unique_ptr<AnalyticsBackend> backend);
  AnalyticsBackend* GetBackend() const { return _backend.get(); }

  // Marks the service as started; calling it again changes nothing.
  void Initialize() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

  // Sends one progression event with its id ("Level_3") and what is known about the race.
  void SendProgressionEvent(ProgressionStatus status, std::string_view progressionId,
                            const ProgressionDetails& details = {});

  void EndOfFrame() override;

 private:
  std::unique_ptr<AnalyticsBackend> _backend;
  bool _initialized = false;
};

}  // namespace engine
