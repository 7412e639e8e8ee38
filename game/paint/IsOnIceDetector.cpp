#include "game/paint/IsOnIceDetector.h"

void IsOnIceDetector::Detect(const engine::RaycastHit&) {}
