/*
 * Passes the renderer found on or under a struck obstacle to the director; it may be null, which
 * Bump accepts.
 */
#include "game/scene/TemplatesDemoBumper.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/scene/TemplatesDemoDirector.h"

void TemplatesDemoBumper::OnCollisionEnter(const engine::Collision& collision) {
  if (!_director || !collision.sceneObject || !collision.sceneObject->CompareTag("Obstacle")) return;
  _director->Bump(collision.sceneObject->GetComponentInChildren<engine::Renderer>());
}
