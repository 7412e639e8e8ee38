#pragma once

// Engine-internal (pulls in Bullet headers).

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <memory>

namespace engine {

// A copy of a sphere, capsule or box shape with `pose` built into its points, so a
// body with one collider can carry it directly instead of in a compound shape (whose
// collision algorithm allocates every time it meets a new object). nullptr for other
// shapes.
std::unique_ptr<btCollisionShape> CreatePlacedShape(const btCollisionShape& shape, const btTransform& pose);

}  // namespace engine
