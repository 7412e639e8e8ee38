#include "engine/render/ForwardRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DisplayTwins.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/Scene.h"

namespace engine {

ForwardRenderer::ForwardRenderer(Scene& scene) : SceneSystem(scene) {
  // The overlay draws after the 3D view in the same scene.
  scene.GetSystem<OverlayRenderer>();
  scene.GetSystem<RenderSettings>();
  // Draws on this context before the renderer existed are no frame's.
  if (const GraphicsDevice* device = GraphicsDevice::Current()) _drawCallTotal = device->GetDrawCallCount();
}

void ForwardRenderer::BuildGlobals(Camera& camera) {
  static const int viewId = Shader::PropertyToID("u_View");
  static const int projectionId = Shader::PropertyToID("u_Projection");
  static const int cameraId = Shader::PropertyToID("u_CameraPosition");
  static const int sunDirectionId = Shader::PropertyToID("u_SunDirection");
  static const int sunColorId = Shader::PropertyToID("u_SunColor");
  static const int ambientId = Shader::PropertyToID("u_Ambient");
  static const int fogColorId = Shader::PropertyToID("u_FogColor");
  static const int fogParamsId = Shader::PropertyToID("u_FogParams");
  static const int timeId = Shader::PropertyToID("u_Time");

  Scene& scene = GetScene();
  const RenderSettings& settings = scene.GetSystem<RenderSettings>();
  vec3 sunDirection = Math::Normalized(vec3(0.35f, -0.8f, 0.5f));
  vec3 sunColor(1.0f, 0.96f, 0.9f);
  scene.FindAll(_lights);
  for (Light* light : _lights) {
    if (!light->IsActiveAndEnabled()) continue;
    sunDirection = light->GetTransform().Forward();
    sunColor = light->color * light->intensity;
    break;
  }
  _globals.SetMatrix(viewId, camera.GetDrawnWorldToCameraMatrix());
  _globals.SetMatrix(projectionId, camera.GetProjectionMatrix());
  _globals.SetVector(cameraId, vec4(camera.GetDrawnPosition(), 1.0f));
  _globals.SetVector(sunDirectionId, vec4(sunDirection, 0.0f));
  _globals.SetVector(sunColorId, vec4(sunColor, 1.0f));
  _globals.SetVector(ambientId, vec4(settings.ambientColor, 1.0f));
  _globals.SetVector(fogColorId, vec4(settings.fogColor, 1.0f));
  _globals.SetVector(fogParamsId, vec4(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 0.001f),
                                       settings.fog ? 1.0f : 0.0f, 0.0f));
  _globals.SetFloat(timeId, static_cast<float>(scene.GetTime().time));
}

void ForwardRenderer::RenderCamera(Camera& camera) {
  Graphics::SetRenderTarget(camera.targetTexture.get());
  Graphics::ClearRenderTarget(true, camera.clearColor, camera.backgroundColor);
  BuildGlobals(camera);

  RenderView view;
  view.camera = &camera;
  view.view = camera.GetDrawnWorldToCameraMatrix();
  view.projection = camera.GetProjectionMatrix();
  view.cameraPosition = camera.GetDrawnPosition();
  view.cameraRotation = camera.GetDrawnRotation();
  view.globals = &_globals;

  GetScene().FindAll(_visible);
  // Room for every renderer, visible or not, so a frame that sees more of them than
  // any before (pieces of ground coming into view) allocates nothing.
  _order.reserve(_visible.size());
  _sorted.reserve(_visible.size());
  const ViewFrustum frustum(view.projection * view.view);
  const vec3 eye = view.cameraPosition;
  std::erase_if(_visible, [&frustum, eye](const Renderer* renderer) {
    if (!renderer->IsActiveAndEnabled()) return true;
    if (!renderer->frustumCulling && renderer->drawDistance <= 0.0f) return false;
    const Bounds bounds = renderer->GetBounds();
    if (renderer->frustumCulling && !frustum.Intersects(bounds)) return true;
    const vec3 nearest = glm::clamp(eye, bounds.min, bounds.max);
    return renderer->drawDistance > 0.0f &&
           glm::dot(nearest - eye, nearest - eye) > renderer->drawDistance * renderer->drawDistance;
  });
  // Opaque renderers near to far, so the depth test spares the rasterizer the
  // pixels they hide (a software rasterizer skips a hidden block before shading
  // it); transparent ones far to near, so near ones blend over them. An opaque
  // renderer's distance is to the nearest point of its bounds, which puts a small
  // near object before the large ground around it. The key ends in the list's
  // order, so the order is total and a plain sort (which allocates nothing, unlike
  // std::stable_sort) gives the same frame every time.
  _order.clear();
  for (std::size_t i = 0; i < _visible.size(); ++i) {
    const Renderer& renderer = *_visible[i];
    const Bounds bounds = renderer.GetBounds();
    const int queue = renderer.GetRenderQueue();
    DrawKey key{queue, 0, 0.0f, static_cast<std::uint32_t>(i)};
    if (queue < kTransparentQueue) {
      const vec3 nearest = glm::clamp(eye, bounds.min, bounds.max);
      key.distance = glm::dot(nearest - eye, nearest - eye);
    } else {
      const vec3 centre = bounds.Center();
      key.sortingOrder = renderer.sortingOrder;
      key.distance = -glm::dot(centre - eye, centre - eye);
    }
    _order.push_back(key);
  }
  std::sort(_order.begin(), _order.end(), [](const DrawKey& a, const DrawKey& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
  });
  _sorted.clear();
  for (const DrawKey& key : _order) _sorted.push_back(_visible[key.index]);
  _visible.swap(_sorted);
  for (Renderer* renderer : _visible) renderer->Render(view);
  _drawn += static_cast<int>(_visible.size());
}

void ForwardRenderer::Render() {
  _drawn = 0;
  if (!Graphics::IsAvailable()) return;
  // Render textures painted on the off-screen partner show through their display
  // twins: this frame's twins are brought up to date before anything samples them.
  if (GraphicsDevice* device = GraphicsDevice::Current(); device && device->GetPartnerContext())
    DisplayTwins::BeginFrame(*device);
  std::vector<Camera*>& cameras = _cameras;
  GetScene().FindAll(cameras);
  std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  for (std::size_t i = 1; i < cameras.size(); ++i) {
    Camera* moving = cameras[i];
    std::size_t j = i;
    for (; j > 0 && moving->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
    cameras[j] = moving;
  }
  if (cameras.empty()) {
    Graphics::SetRenderTarget(nullptr);
    Graphics::ClearRenderTarget(true, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return;
  }
  for (Camera* camera : cameras) RenderCamera(*camera);
  Graphics::SetRenderTarget(nullptr);
}

void ForwardRenderer::EndOfFrame() {
  {
    FrameTimings::Scope readback(GetScene().GetFrameTimings(), FrameSection::Readback);
    GpuReadback::PollPending();
  }
  const GraphicsDevice* device = GraphicsDevice::Current();
  // The partner's draws (strokes, copies) count with the frame's.
  const GraphicsDevice* partner = device ? GraphicsDevice::Find(device->GetPartnerContext()) : nullptr;
  const std::uint64_t total =
      device ? device->GetDrawCallCount() + (partner ? partner->GetDrawCallCount() : 0) : _drawCallTotal;
  _drawCalls = static_cast<int>(total >= _drawCallTotal ? total - _drawCallTotal : total);
  _drawCallTotal = total;
}

}  // namespace engine
