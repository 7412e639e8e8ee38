/*
 * Raises the release event on demand, at the position the derived source's GetWorldPosition
 * override reports.
 */
#include "game/input/AbstractInputController.h"

void AbstractInputController::ForcedRelease() {
  OnRelease(GetWorldPosition());
}
