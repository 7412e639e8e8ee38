/*
 * Switches two objects in opposition and reads the state back from the first one's active flag;
 * without that object the answer is false.
 */
#include "game/hud/ProgressFirstPlaceChanger.h"

void ProgressFirstPlaceChanger::SetFirstPlace(bool isFirstPlace) {
  if (engine::SceneObject* first = _firstPlaceIndicator.Get()) first->SetActive(isFirstPlace);
  if (engine::SceneObject* other = _otherPlaceIndicator.Get()) other->SetActive(!isFirstPlace);
}

bool ProgressFirstPlaceChanger::IsFirstPlace() const {
  const engine::SceneObject* first = _firstPlaceIndicator.Get();
  return first && first->IsActiveSelf();
}
