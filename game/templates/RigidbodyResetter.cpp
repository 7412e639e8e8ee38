/*
 * Keeps bodies, rotations and positions in three parallel lists, where one index means one body.
 * Awake fills them and Reset reads them, so bodies added below the object later are not restored.
 */
#include "game/templates/RigidbodyResetter.h"

#include "engine/scene/SceneObject.h"

void RigidbodyResetter::Awake() {
  // Clearing first makes a repeated Awake replace the snapshot instead of appending to it.
  _bodies.clear();
  _localRotations.clear();
  _localPositions.clear();
  for (engine::RigidBody* body : GetSceneObject().GetComponentsInChildren<engine::RigidBody>()) {
    _bodies.emplace_back(body);
    _localRotations.push_back(body->GetTransform().GetLocalRotation());
    _localPositions.push_back(body->GetTransform().GetLocalPosition());
  }
}

void RigidbodyResetter::Reset() {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    engine::RigidBody* body = _bodies[i].Get();
    // A destroyed body keeps its slot, so the indices of the others still match.
    if (!body) continue;
    body->SetVelocity(engine::vec3(0.0f));
    body->SetAngularVelocity(engine::vec3(0.0f));
    body->GetTransform().SetLocalPosition(_localPositions[i]);
    body->GetTransform().SetLocalRotation(_localRotations[i]);
  }
}
