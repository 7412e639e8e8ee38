// Seen only by game and app code, ahead of the system headers: GL belongs to the
// engine modules that wrap it. Include the engine header that offers what you need.
#pragma once
#error "GL is private to the engine: game and app code include engine headers only"
