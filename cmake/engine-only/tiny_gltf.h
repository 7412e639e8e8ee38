// Seen only by game and app code, ahead of the system headers: tinygltf belongs to
// the engine's render module. Load models with engine/render/ModelLoader.h.
#pragma once
#error "tinygltf is private to the engine: game and app code include engine headers only"
