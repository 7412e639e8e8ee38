#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A description of an object tree: Scene::Instantiate creates the root, lets `build`
// add components and children and wire them, then runs every new creation step.
struct ObjectTemplate {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace engine
