#pragma once

#include <string>

namespace engine {
class Scene;
}

// The executable's analytics: the database the game writes and the report of it.
class AnalyticsSetup {
 public:
  // Writes the scene's analytics into the SQLite file at `path` (empty: the user's
  // data folder) and adds the analytics object (manager, progression handler,
  // retention) to the scene.
  static void Install(engine::Scene& scene, const std::string& path);
  // Prints the per-level report of the database at `path` (empty: the user's data
  // folder) to stdout; returns the process exit code (1 when it cannot be read).
  static int PrintReport(const std::string& path);
};
