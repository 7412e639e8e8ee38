#include "game/paint/PaintManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TexelReach.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/paint/IsOnIceDetector.h"

PaintManager::PaintManager()
    : startPositionID(engine::Shader::PropertyToID("_StartPosition")),
      endPositionID(engine::Shader::PropertyToID("_EndPosition")),
      hardnessID(engine::Shader::PropertyToID("_Hardness")),
      strengthID(engine::Shader::PropertyToID("_Strength")),
      radiusID(engine::Shader::PropertyToID("_Radius")),
      colorID(engine::Shader::PropertyToID("_PainterColor")),
      textureID(engine::Shader::PropertyToID("_MainTex")) {}

void PaintManager::Awake() {
  Singleton<PaintManager>::Awake();
  if (!texturePaint) texturePaint = engine::Shader::Load(GetScene().GetContent(), "Paint", GetScene().GetLog());
  _paintMaterial = std::make_unique<engine::Material>(texturePaint);
  _command.SetName("CommmandBuffer - " + GetSceneObject().GetName());
  _paintedColor = engine::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

void PaintManager::Paint(Paintable& paintable, engine::vec3 startPos, engine::vec3 endPos, float radius, float hardness,
                         float strength) {
  engine::FrameTimings::Scope timing(GetScene().GetFrameTimings(), engine::FrameSection::Paint);
  engine::RenderTexture* mask = paintable.GetMask();
  engine::RenderTexture* swap = paintable.GetSwapTexture();
  const engine::Renderer* renderer = paintable.GetRenderer();
  if (!mask || !swap || !renderer || !_paintMaterial) return;
  // A paint shader that failed to load or compile would draw the error colour over
  // the whole segment, whose blue reads as ice: paint nothing instead (the log has
  // the shader's error).
  engine::Shader* shader = _paintMaterial->GetShader().get();
  if (!shader || !shader->Compile(&GetScene().GetLog())) return;

  engine::Material& material = *_paintMaterial;
  material.SetVector(startPositionID, engine::vec4(startPos, 0.0f));
  material.SetVector(endPositionID, engine::vec4(endPos, 0.0f));
  material.SetFloat(hardnessID, hardness);
  material.SetFloat(strengthID, strength);
  material.SetFloat(radiusID, radius);
  material.SetColor(colorID, _paintedColor);
  material.SetTextureRef(textureID, swap);

  // Only texels within the radius of the line can change (elsewhere the brush
  // amount is 0 and a texel keeps exactly its previous value), and the mask equals
  // the swap texture before the stroke. So the stroke is drawn only inside a
  // rectangle that holds every texel it can reach, and only that rectangle is
  // copied back, as a draw: the stroke shades only those texels, and nothing is
  // copied on the CPU (a software rasterizer still finishes the queued work before
  // the copy reads the mask just painted).
  const engine::Mesh* mesh = renderer->GetDrawMesh();
  if (!mesh) return;
  const float reach = std::max(radius, 1e-4f) * 1.001f + 1e-3f;
  const engine::vec3 room(reach + 1e-4f * std::max({std::abs(startPos.x), std::abs(startPos.y), std::abs(startPos.z),
                                                    std::abs(endPos.x), std::abs(endPos.y), std::abs(endPos.z)}));
  // A brush value that is not finite spoils the amount everywhere: the whole mask then.
  // Only the drawn road's ice bookkeeping and the GPU's scissor need the rectangle; in
  // a scene that is not drawn the strokes go to the CPU device, which visits only the
  // texels near the brush whatever the scissor and copies back only the texels the
  // stroke changed, so the whole mask is given.
  const bool drawn = GetScene().IsDrawn();
  const engine::TexelRect texels =
      !drawn || !std::isfinite(hardness) || !std::isfinite(strength)
          ? engine::TexelRect{0, 0, mask->GetWidth(), mask->GetHeight()}
          : engine::TexelsNearBox(*mesh, 0, renderer->GetTransform().GetLocalToWorldMatrix(),
                                  glm::min(startPos, endPos) - room, glm::max(startPos, endPos) + room,
                                  mask->GetWidth(), mask->GetHeight());

  // The road draws the triangles that read no texel a stroke may have reached with
  // a cheaper snow-only shader: these texels must switch to the ice shader before
  // the stroke shows. Only a drawn scene needs to know.
  if (drawn) paintable.NoteIce(texels);

  _command.SetRenderTarget(*mask);
  _command.EnableScissorRect(texels);
  _command.DrawRenderer(*renderer, material, 0, -1);
  _command.DisableScissorRect();
  _command.CopyTexture(*mask, texels, *swap);
  engine::Graphics::ExecuteCommandBuffer(_command);
  _command.Clear();
}

glm::ivec2 PaintManager::TexelAt(engine::vec2 uv) {
  const int column =
      std::min(static_cast<int>(std::clamp(uv.x, 0.0f, 1.0f) * Paintable::TEXTURE_WIDTH), Paintable::TEXTURE_WIDTH - 1);
  const int row = std::min(static_cast<int>(std::clamp(uv.y, 0.0f, 1.0f) * Paintable::TEXTURE_HEIGHT),
                           Paintable::TEXTURE_HEIGHT - 1);
  return {column, row};
}

engine::Routine PaintManager::IsOnIce(engine::Ref<Paintable> paintable, engine::vec2 uv,
                                      engine::Ref<IsOnIceDetector> isOnIceDetector) {
  // Everything the routine needs is in its parameters: it never touches the manager.
  const glm::ivec2 texel = TexelAt(uv);
  Paintable* segment = paintable.Get();
  engine::RenderTexture* mask = segment ? segment->GetMask() : nullptr;
  if (!mask) co_return;
  engine::GpuReadbackRequest request =
      engine::GpuReadback::Request(*mask, 0, texel.x, 1, texel.y, 1, 0, 1, engine::ReadbackFormat::RGB8);
  request.Update();
  while (!request.IsDone()) {
    co_await engine::WaitFrames{1};
    request.Update();
  }
  if (request.HasError()) co_return;
  const auto data = request.GetData();
  if (data.size() < 3) co_return;
  if (IsOnIceDetector* detector = isOnIceDetector.Get()) detector->AnswerReadBack(data[2] > IceBlueThreshold);
}
