/*
 * Reports the player's touch to the collector.
 */
#include "game/scene/TemplatesDemoCoin.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

void TemplatesDemoCoin::OnTriggerEnter(engine::Collider& other) {
  // A collider may belong to a body on another object, whose tag then decides.
  engine::RigidBody* body = other.GetAttachedRigidBody();
  const engine::SceneObject& who = body ? body->GetSceneObject() : other.GetSceneObject();
  if (_collector && who.CompareTag("Player")) _collector->Collect();
}
