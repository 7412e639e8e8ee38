// Seen only by game and app code, ahead of the system headers: Dear ImGui belongs to
// the engine's debugui module. Draw developer windows with engine/debugui/DebugUi.h.
#pragma once
#error "Dear ImGui is private to the engine: game and app code include engine headers only"
