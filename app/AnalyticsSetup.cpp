/*
 * Wires the analytics components into a scene and prints the report on the database. Writing and
 * reading resolve their path through the same helper, so an empty path names the same file for
 * both.
 */
#include "app/AnalyticsSetup.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsReport.h"
#include "engine/analytics/SqliteAnalytics.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ProgressionAnalyticsHandler.h"
#include "game/services/RetentionAnalytics.h"

namespace {

std::filesystem::path DatabasePath(const std::string& path) {
  return path.empty() ? engine::SqliteAnalytics::DefaultPath() : std::filesystem::path(path);
}

}  // namespace

void AnalyticsSetup::Install(engine::Scene& scene, const std::string& path, bool store) {
  // Without `store` the backend is left as it was, but the components below are added all the
  // same.
  if (store)
    scene.GetSystem<engine::Analytics>().SetBackend(
        std::make_unique<engine::SqliteAnalytics>(DatabasePath(path), &scene.GetLog()));
  // One object carries all three components; the manager is bound to the level events before the
  // two handlers join it.
  engine::SceneObject& analytics = scene.CreateObject("Analytics");
  auto& manager = analytics.AddComponent<TalvoGames::AnalyticsManager>();
  // The scene's game manager is the source of the level events (none on the test road).
  if (GameManager* gameManager = GameManager::Instance(scene))
    manager.Bind(*gameManager, gameManager->LevelStartEvent, gameManager->LevelCompletedEvent,
                 gameManager->LevelFailEvent);
  analytics.AddComponent<ProgressionAnalyticsHandler>();
  analytics.AddComponent<RetentionAnalytics>();
}

int AnalyticsSetup::PrintReport(const std::string& path) {
  std::vector<engine::AnalyticsEvent> events;
  std::string error;
  if (!engine::SqliteAnalytics::ReadEvents(DatabasePath(path), events, error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  // Going through "%s" keeps percent signs in the report from being read as format directives.
  std::printf("%s", engine::AnalyticsReport::Format(engine::AnalyticsReport::Build(events)).c_str());
  return 0;
}
