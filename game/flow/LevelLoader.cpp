/*
 * Creates a level under the container and removes the old one. UnloadCurrentLevel takes the
 * container's first child to be the old level, so it belongs before LoadLevel; on an empty or
 * unset container it does nothing.
 */
#include "game/flow/LevelLoader.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelEnvironment.h"

LevelEnvironment* LevelLoader::LoadLevel(const engine::ObjectTemplate* levelTemplate) {
  if (!levelTemplate) return nullptr;
  engine::Transform* parent = _levelContainer ? &_levelContainer->GetTransform() : nullptr;
  engine::SceneObject& instance = GetScene().Instantiate(*levelTemplate, parent);
  instance.GetTransform().SetLocalPosition(engine::vec3(0.0f));
  return instance.GetComponent<LevelEnvironment>();
}

void LevelLoader::UnloadCurrentLevel() {
  if (!_levelContainer || _levelContainer->GetTransform().GetChildCount() == 0) return;
  GetScene().Destroy(_levelContainer->GetTransform().GetChild(0).GetSceneObject());
}
