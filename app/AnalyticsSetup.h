#pragma once

#include <string>

namespace engine {
class Scene;
}

// The executable's analytics: the database the game writes and the report of it.
class AnalyticsSetup {
 public:
  // Adds the analytics object (manager, progression handler, retention) to the
  // scene. With `store` its events go into the SQLite file at `path` (empty: the
  // user's data folder); without it no database is opened and they go nowhere.
  static void Install(engine::Scene& scene, const std::string& path, bool store);
  // Prints the per-level report of the database at `path` (empty: the user's data
  // folder) to stdout; returns the process exit code (1 when it cannot be read).
  static int PrintReport(const std::string& path);
};
