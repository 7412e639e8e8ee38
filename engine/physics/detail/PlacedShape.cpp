/*
 * Rebuilds simple convex shapes from points already moved by the pose, so the result needs no
 * child transform. Spheres and capsules become multi-sphere shapes and boxes become convex hulls;
 * the source shape is only read, and the caller owns the copy.
 */
#include "engine/physics/detail/PlacedShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btMultiSphereShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> CreatePlacedShape(const btCollisionShape& shape, const btTransform& pose) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btVector3 center = pose.getOrigin();
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      return std::make_unique<btMultiSphereShape>(&center, &radius, 1);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 axis(0.0f, 0.0f, 0.0f);
      axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      // The hull around two equal spheres is a capsule. With half height 1 along y and a pose
      // shifted by x = 2, the centres are (2, 1, 0) and (2, -1, 0).
      const btVector3 ends[2] = {pose * axis, pose * -axis};
      const btScalar radii[2] = {capsule.getRadius(), capsule.getRadius()};
      return std::make_unique<btMultiSphereShape>(ends, radii, 2);
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      // Corners pulled in by the margin that rounds them back out, as Bullet's box does.
      const btScalar margin = box.getMargin();
      const btVector3 half = box.getHalfExtentsWithMargin() - btVector3(margin, margin, margin);
      auto hull = std::make_unique<btConvexHullShape>();
      for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z: corner 5 is (+x, -y,
        // +z).
        const btVector3 local((corner & 1) ? half.x() : -half.x(), (corner & 2) ? half.y() : -half.y(),
                              (corner & 4) ? half.z() : -half.z());
        // Passing false puts off the bounds update, so the recalculation after the loop is
        // required.
        hull->addPoint(pose * local, false);
      }
      hull->recalcLocalAabb();
      hull->setMargin(margin);
      return hull;
    }
    default:
      return nullptr;
  }
}

}  // namespace engine
