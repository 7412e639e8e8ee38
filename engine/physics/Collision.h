#pragma once

#include <array>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// One point of a contact, as seen by the component that receives it.
struct ContactPoint {
  // World position of the point (midway between the two surfaces).
  vec3 point{0.0f};
  // Unit normal pointing from the other collider toward this one.
  vec3 normal{0.0f};
  // Distance between the surfaces, world units; negative while they overlap.
  float separation = 0.0f;
  // This side's collider.
  Collider* thisCollider = nullptr;
  // The other side's collider.
  Collider* otherCollider = nullptr;
};

// A contact that began in the last physics step, as seen from one side. Passed to
// Component::OnCollisionEnter; the pointers stay valid until the end of the frame.
struct Collision {
  // Most points a contact reports; further points are dropped.
  static constexpr int kMaxContacts = 8;

  // The collider that was touched.
  Collider* collider = nullptr;
  // The other collider's body, or nullptr when it is static.
  RigidBody* rigidBody = nullptr;
  // The other body's object, else the other collider's object.
  SceneObject* sceneObject = nullptr;
  // Total impulse the contact applied to this side during the step (normal and
  // friction parts), mass · units/s.
  vec3 impulse{0.0f};
  // Number of valid entries in `contacts` (at least 1).
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};

  // The i-th contact point, 0 <= i < contactCount.
  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
