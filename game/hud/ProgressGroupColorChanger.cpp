/*
 * Collects the colour changers below its object and pairs them with the colour list by index,
 * stopping at the shorter of the two.
 */
#include "game/hud/ProgressGroupColorChanger.h"

void ProgressGroupColorChanger::Awake() {
  _progressColorChangers.clear();
  for (ProgressColorChanger* changer : GetSceneObject().GetComponentsInChildren<ProgressColorChanger>())
    _progressColorChangers.emplace_back(changer);
  for (std::size_t i = 0; i < _progressColorChangers.size() && i < _colors.size(); ++i)
    if (ProgressColorChanger* changer = _progressColorChangers[i].Get()) changer->SetColor(_colors[i]);
}
