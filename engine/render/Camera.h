#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

// A perspective camera looking along its object's +z (left-handed view space: x
// right, y up, z forward). Screen positions are pixels from the bottom-left of the
// scene's Screen (or of the target texture); viewport positions are 0..1 over it;
// the z of both is the distance in front of the camera along its axis, world
// units. The maths needs no GL context.
class Camera : public Component {
 public:
  // Vertical field of view, degrees.
  float fieldOfView = 60.0f;
  // Clip plane distances, world units.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Colour the view is cleared to (r, g, b, a in 0..1).
  vec4 backgroundColor{0.55f, 0.72f, 0.88f, 1.0f};
  // Cameras draw in increasing depth order; a later camera draws over an earlier one.
  float depth = 0.0f;
  // Whether the view is cleared to the background colour before drawing.
  bool clearColor = true;
  // Draw into this texture instead of the screen (it needs a depth buffer to sort).
  std::shared_ptr<RenderTexture> targetTexture;

  // A shake of the drawn view only, in the camera's own axes: an offset in world
  // units and a turn. The camera's pose, rays and screen mapping stay as they are,
  // so a shake never changes what the game reads from the camera.
  vec3 shakeOffset{0.0f};
  quat shakeRotation = Math::Identity;

  // The first active, enabled camera tagged "MainCamera", else the first active,
  // enabled camera; nullptr when there is none.
  static Camera* GetMain(Scene& scene);

  // Width over height of what it draws into.
  float GetAspect() const;
  // Size in pixels of what it draws into (the scene's Screen or the target texture).
  vec2 GetPixelSize() const;

  // World to view space: the inverse of the object's position and rotation (scale ignored).
  glm::mat4 GetWorldToCameraMatrix() const;
  // Where the view is drawn from, shake included: position and rotation.
  vec3 GetDrawnPosition() const;
  quat GetDrawnRotation() const;
  // World to view space as drawn (the shaken pose).
  glm::mat4 GetDrawnWorldToCameraMatrix() const;
  // Left-handed perspective projection, clip depth -1..1.
  glm::mat4 GetProjectionMatrix() const;

  // Screen point (pixels, z = distance in front of the camera) to world.
  vec3 ScreenToWorldPoint(vec3 screenPoint) const;
  // World point to screen pixels; z is its distance in front of the camera
  // (negative behind it).
  vec3 WorldToScreenPoint(vec3 worldPoint) const;
  // World point to viewport 0..1 (bottom-left 0, 0); z as for screen points.
  vec3 WorldToViewportPoint(vec3 worldPoint) const;
  // Viewport point (0..1, z = distance) to world.
  vec3 ViewportToWorldPoint(vec3 viewportPoint) const;
  // Screen point (pixels, z = distance in front of the camera) in the camera's own
  // frame, its scale left out: the point ScreenToWorldPoint gives, before it is
  // turned and moved, so it is the same to the bit wherever the camera stands.
  vec3 ScreenToCameraPoint(vec3 screenPoint) const;
  // Ray from the camera through a screen point (pixels), direction of unit length.
  void ScreenPointToRay(vec2 screenPoint, vec3& origin, vec3& direction) const;

 private:
  vec3 ViewportToCameraPoint(vec3 viewportPoint) const;
};

}  // namespace engine
