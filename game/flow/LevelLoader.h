#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class SceneObject;
}
class LevelEnvironment;

// Puts one level instance under the level container and destroys the previous one.
class LevelLoader : public engine::Component {
 public:
  void SetLevelContainer(engine::Ref<engine::SceneObject> container) { _levelContainer = container; }
  engine::SceneObject* GetLevelContainer() const { return _levelContainer.Get(); }

  // Instantiates the template under the container at local position zero and returns
  // its LevelEnvironment; nullptr for no template (or a template without one).
  LevelEnvironment* LoadLevel(const engine::ObjectTemplate* levelTemplate);
  // Destroys the container's first child at the end of this frame.
  void UnloadCurrentLevel();

 private:
  engine::Ref<engine::SceneObject> _levelContainer;
};
