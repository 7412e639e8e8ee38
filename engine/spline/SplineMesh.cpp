/*
 * The setters store a value and, once Awake has run, go straight into Rebuild; before that they
 * only store, so setting up several values costs a single build. LateUpdate covers changes made
 * elsewhere by asking IsStale. Rebuild records the spline version and both poses it used, and
 * IsStale compares with exactly those, so an input added to one must be added to the other.
 */
#include "engine/spline/SplineMesh.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void SplineMesh::SetSpline(Ref<Spline> spline) {
  _spline = spline;
  if (_awoken) Rebuild();
}

void SplineMesh::SetClipRange(double from, double to) {
  _settings.from = from;
  _settings.to = to;
  if (_awoken) Rebuild();
}

void SplineMesh::SetWidth(float width) {
  _settings.width = width;
  if (_awoken) Rebuild();
}

void SplineMesh::SetRowLength(float rowLength) {
  _settings.rowLength = rowLength;
  if (_awoken) Rebuild();
}

void SplineMesh::SetColumns(int columns) {
  _settings.columns = columns;
  if (_awoken) Rebuild();
}

void SplineMesh::Awake() {
  _awoken = true;
  Rebuild();
}

void SplineMesh::LateUpdate() {
  if (IsStale()) Rebuild();
}

// A missing spline counts as up to date, which keeps LateUpdate from refilling an empty mesh every
// frame.
bool SplineMesh::IsStale() const {
  const Spline* spline = _spline.Get();
  if (!spline) return false;
  return spline->GetVersion() != _builtVersion || spline->GetTransform().GetLocalToWorldMatrix() != _builtSplinePose ||
         GetTransform().GetLocalToWorldMatrix() != _builtOwnPose;
}

void SplineMesh::Rebuild() {
  const Spline* spline = _spline.Get();
  // Stays empty without a spline, so the refill below then clears the shared mesh.
  Mesh built;
  if (spline) {
    _builtVersion = spline->GetVersion();
    _builtSplinePose = spline->GetTransform().GetLocalToWorldMatrix();
    _builtOwnPose = GetTransform().GetLocalToWorldMatrix();
    // The curve is in world space, so the inverse pose brings vertices into local space. Moving
    // only this object therefore also needs a rebuild, or the road would move along with it.
    built = SplineMeshBuilder::Build(spline->GetCurve(), _settings, glm::inverse(_builtOwnPose));
  }
  // Refill the same mesh object, so renderers and colliders that share it see the change.
  _mesh->positions = std::move(built.positions);
  _mesh->normals = std::move(built.normals);
  _mesh->uvs = std::move(built.uvs);
  _mesh->colors.clear();
  _mesh->indices = std::move(built.indices);
  _mesh->subMeshes.clear();
  _mesh->RecalculateBounds();
  _mesh->MarkChanged();

  SceneObject& object = GetSceneObject();
  if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh() != _mesh)
    renderer->SetMesh(_mesh);
  if (auto* collider = object.GetComponent<MeshCollider>(); collider && collider->sharedMesh != _mesh)
    collider->sharedMesh = _mesh;
}

}  // namespace engine
