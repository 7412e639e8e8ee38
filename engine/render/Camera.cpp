/*
 * Converts points between world, camera, viewport and screen space, and builds the view and
 * projection matrices from the object's pose and the field of view. ScreenToWorldPoint and
 * ScreenToCameraPoint both divide by the pixel size and continue through ViewportToCameraPoint;
 * WorldToViewportPoint is the reverse path. The shake enters only through the GetDrawn methods, so
 * the point conversions and rays use the unshaken pose.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace engine {

// The search stops at the first usable tagged camera; `first` remembers the earliest usable one in
// FindAll's order as the fallback.
Camera* Camera::GetMain(Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.FindAll<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

vec2 Camera::GetPixelSize() const {
  if (targetTexture) return vec2(targetTexture->GetWidth(), targetTexture->GetHeight());
  const Screen& screen = GetScene().GetScreen();
  // Held to at least 1 by 1, so an empty screen still gives GetAspect a non-zero divisor.
  return vec2(std::max(screen.width, 1), std::max(screen.height, 1));
}

float Camera::GetAspect() const {
  const vec2 size = GetPixelSize();
  return size.x / size.y;
}

glm::mat4 Camera::GetWorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation());
  return glm::inverse(cameraToWorld);
}

vec3 Camera::GetDrawnPosition() const {
  const Transform& t = GetTransform();
  // The offset is turned by the unshaken rotation, so a sideways shake stays sideways relative to
  // where the camera points.
  return t.GetPosition() + t.GetRotation() * shakeOffset;
}

quat Camera::GetDrawnRotation() const {
  // Multiplying on the right applies the shake in the camera's own axes, before the object's
  // rotation.
  return GetTransform().GetRotation() * shakeRotation;
}

glm::mat4 Camera::GetDrawnWorldToCameraMatrix() const {
  return glm::inverse(glm::translate(glm::mat4(1.0f), GetDrawnPosition()) * glm::mat4_cast(GetDrawnRotation()));
}

glm::mat4 Camera::GetProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), GetAspect(), nearClipPlane, farClipPlane);
}

vec3 Camera::ViewportToWorldPoint(vec3 viewportPoint) const {
  const vec3 local = ViewportToCameraPoint(viewportPoint);
  const Transform& t = GetTransform();
  return t.GetPosition() + t.GetRotation() * local;
}

vec3 Camera::ViewportToCameraPoint(vec3 viewportPoint) const {
  // Half the view's height at distance 1. With a 60 degree field of view this is about 0.577, so
  // at distance 10 viewport y = 1 lands about 5.77 above the axis and y = 0.5 lands on it.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float distance = viewportPoint.z;
  return vec3((viewportPoint.x * 2.0f - 1.0f) * distance * tanHalf * GetAspect(),
              (viewportPoint.y * 2.0f - 1.0f) * distance * tanHalf, distance);
}

vec3 Camera::ScreenToCameraPoint(vec3 screenPoint) const {
  const vec2 size = GetPixelSize();
  return ViewportToCameraPoint(vec3(screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z));
}

vec3 Camera::ScreenToWorldPoint(vec3 screenPoint) const {
  const vec2 size = GetPixelSize();
  return ViewportToWorldPoint(vec3(screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z));
}

vec3 Camera::WorldToViewportPoint(vec3 worldPoint) const {
  const Transform& t = GetTransform();
  const vec3 local = glm::inverse(t.GetRotation()) * (worldPoint - t.GetPosition());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point on the camera plane has no projection; keep it finite.
  const float z = std::abs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
  const float ndcX = local.x / (z * tanHalf * GetAspect());
  const float ndcY = local.y / (z * tanHalf);
  // The true distance is returned, not the adjusted divisor. Behind the camera z is negative,
  // which mirrors x and y through the centre, so callers must check the sign of z before using
  // them.
  return vec3((ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z);
}

vec3 Camera::WorldToScreenPoint(vec3 worldPoint) const {
  const vec3 v = WorldToViewportPoint(worldPoint);
  const vec2 size = GetPixelSize();
  return vec3(v.x * size.x, v.y * size.y, v.z);
}

void Camera::ScreenPointToRay(vec2 screenPoint, vec3& origin, vec3& direction) const {
  origin = GetTransform().GetPosition();
  // Distance 1 merely picks a point on the ray; another positive distance would give the same
  // direction once normalised.
  direction = Math::Normalized(ScreenToWorldPoint(vec3(screenPoint, 1.0f)) - origin);
}

}  // namespace engine
