// Seen only by game and app code, ahead of the system headers: SQLite belongs to the
// engine's analytics module. Send events through engine/analytics/Analytics.h.
#pragma once
#error "SQLite is private to the engine: game and app code include engine headers only"
