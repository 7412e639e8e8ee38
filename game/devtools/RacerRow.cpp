/*
 * Builds a snapshot of the racers, finding each penguin by its movement controller and reading the
 * components on and below its object. Where a component is missing, the row keeps its default or a
 * fallback, so a partly equipped penguin still gets a row.
 */
#include "game/devtools/RacerRow.h"

#include <glm/geometric.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/penguin/Jumper.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/penguin/PenguinMovementController.h"

namespace {

// With no default case, a compiler can warn when a new state is not handled here. A value outside
// the list gives "?".
const char* JumperStateName(Jumper::JumperState state) {
  switch (state) {
    case Jumper::JumperState::Walking:
      return "Walking";
    case Jumper::JumperState::Jump:
      return "Jump";
    case Jumper::JumperState::Jumping:
      return "Jumping";
    case Jumper::JumperState::Sliding:
      return "Sliding";
    case Jumper::JumperState::GetHit:
      return "GetHit";
  }
  return "?";
}

}  // namespace

std::vector<RacerRow> RacerRow::Collect(engine::Scene& scene) {
  std::vector<RacerRow> rows;
  for (PenguinMovementController* movement : scene.FindAll<PenguinMovementController>()) {
    engine::SceneObject& object = movement->GetSceneObject();
    RacerRow row;
    const engine::TextLabel3D* label = object.GetComponentInChildren<engine::TextLabel3D>();
    // The label's text wins over the object's name, and a display name that is not empty replaces
    // both further down.
    row.name = label && !label->GetText().empty() ? label->GetText() : object.GetName();
    row.roadPercent = movement->RoadPercent();
    if (const auto* character = object.GetComponent<PenguinCharacter>()) {
      if (!character->GetDisplayName().empty()) row.name = character->GetDisplayName();
      // The race character's own figure replaces the movement controller's, which stays for
      // penguins without a character.
      row.roadPercent = character->RoadPercent();
      row.tuning = character->CurrentDataName();
      row.stun = character->IsInStun() ? "stunned" : "-";
    }
    // The vertical part counts too: a velocity of (6, -8, 0) is shown as 10.
    if (const auto* body = object.GetComponent<engine::RigidBody>()) row.speed = glm::length(body->GetVelocity());
    const auto* onIce = object.GetComponentInChildren<IsOnIceDetector>();
    // A penguin without an ice detector reads as "snow".
    row.surface = onIce && onIce->IsOnIce() ? "ice" : "snow";
    if (const auto* jumper = object.GetComponent<Jumper>()) row.jumper = JumperStateName(jumper->State());
    rows.push_back(std::move(row));
  }
  return rows;
}
