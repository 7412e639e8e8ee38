/*
 * Applies the configured force each physics step, if a body was found.
 */
#include "game/templates/CustomGravity.h"

void CustomGravity::Awake() {
  _body = GetComponent<engine::RigidBody>();
}

void CustomGravity::FixedUpdate() {
  if (_body) _body->AddForce(force, forceMode);
}
