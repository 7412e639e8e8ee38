#pragma once

namespace engine {
class Scene;
}

// Fills a scene with a small demo: a snowy slope under a sun, a few lit,
// vertex-coloured shapes (trees, a penguin, a sliding ball with a trail), falling
// snow and a camera. What the executable shows until the race scene replaces it.
void BuildDemoScene(engine::Scene& scene);
