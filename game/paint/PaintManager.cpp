#include "game/paint/PaintManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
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

  // The road draws rows no stroke has reached with a cheaper snow-only shader:
  // these rows must switch to the ice shader before the stroke shows.
  paintable.NoteStroke(startPos, endPos, radius);

  engine::Material& material = *_paintMaterial;
  material.SetVector(startPositionID, engine::vec4(startPos, 0.0f));
  material.SetVector(endPositionID, engine::vec4(endPos, 0.0f));
  material.SetFloat(hardnessID, hardness);
  material.SetFloat(strengthID, strength);
  material.SetFloat(radiusID, radius);
  material.SetColor(colorID, _paintedColor);
  material.SetTextureRef(textureID, swap);

  _command.SetRenderTarget(*mask);
  _command.DrawRenderer(*renderer, material, 0, -1);
  _command.Blit(*mask, *swap);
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
