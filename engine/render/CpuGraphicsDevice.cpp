#include "engine/render/CpuGraphicsDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/render/CpuProgram.h"
#include "engine/render/CpuSampler.h"
#include "engine/render/CpuStrokeProgram.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

CpuGraphicsDevice*& CurrentSlot() {
  // Per thread, as a current GL context is: the one piece of state Current() reads.
  thread_local CpuGraphicsDevice* current = nullptr;
  return current;
}

}  // namespace

CpuGraphicsDevice::CpuGraphicsDevice() {
  _programs.emplace_back("stroke", std::make_unique<CpuStrokeProgram>());
}

CpuGraphicsDevice::~CpuGraphicsDevice() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

CpuGraphicsDevice* CpuGraphicsDevice::Current() {
  return CurrentSlot();
}

CpuGraphicsDevice::CurrentScope::CurrentScope(CpuGraphicsDevice& device) : _previous(CurrentSlot()) {
  CurrentSlot() = &device;
}

CpuGraphicsDevice::CurrentScope::~CurrentScope() {
  CurrentSlot() = _previous;
}

CpuProgram* CpuGraphicsDevice::FindProgram(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& [programName, program] : _programs)
    if (programName == name) return program.get();
  return nullptr;
}

void CpuGraphicsDevice::SetRenderTarget(RenderTexture* target) {
  _target = target;
}

void CpuGraphicsDevice::Forget(const RenderTexture& texture) {
  if (_target == &texture) _target = nullptr;
}

void CpuGraphicsDevice::ClearRenderTarget(vec4 color) {
  CpuTexels* texels = _target ? _target->GetCpuStore() : nullptr;
  if (!texels) return;
  const std::uint8_t bytes[4] = {CpuSampler::ToByte(color.x), CpuSampler::ToByte(color.y), CpuSampler::ToByte(color.z),
                                 CpuSampler::ToByte(color.w)};
  for (std::size_t i = 0; i < texels->rgba.size(); i += 4) std::memcpy(&texels->rgba[i], bytes, 4);
  texels->MarkChanged(texels->Whole());
}

void CpuGraphicsDevice::Blit(const Texture& source, RenderTexture& target) {
  CpuTexels* to = target.GetCpuStore();
  if (!to) return;
  const auto* sourceTexture = dynamic_cast<const RenderTexture*>(&source);
  CpuTexels* from = sourceTexture ? sourceTexture->GetCpuStore() : nullptr;
  if (from == to) return;
  if (from && from->width == to->width && from->height == to->height) {
    // Same size: texel centres land on texel centres, so any filter copies exactly.
    // A target that is a copy of an earlier state needs only what changed since.
    TexelRect rect = from->Whole();
    if (to->copyOfId == from->id && to->copyOfVersion == from->version)
      rect = {};
    else if (to->copyOfId == from->id && to->copyOfVersion == from->copiedOutAt)
      rect = from->changed;
    const std::size_t rowBytes = static_cast<std::size_t>(rect.x1 - rect.x0) * 4;
    for (int y = rect.y0; y < rect.y1; ++y) std::memcpy(to->At(rect.x0, y), from->At(rect.x0, y), rowBytes);
    to->MarkChanged(rect);
    to->copyOfId = from->id;
    to->copyOfVersion = from->version;
    from->copiedOutAt = from->version;
    from->changed = {};
    return;
  }
  const CpuTexelView view = source.GetCpuTexels();
  if (view.data && view.channels == 4 && view.width == to->width && view.height == to->height) {
    // Same size: every target texel centre samples a source texel centre, where any
    // filter reads that texel (to within float rounding far below half a byte step).
    std::memcpy(to->rgba.data(), view.data, to->rgba.size());
    to->MarkChanged(to->Whole());
    return;
  }
  const FilterMode filter = source.GetFilterMode();
  const WrapMode wrap = source.GetWrapMode();
  const float width = static_cast<float>(to->width), height = static_cast<float>(to->height);
  for (int y = 0; y < to->height; ++y) {
    for (int x = 0; x < to->width; ++x) {
      const vec2 uv((static_cast<float>(x) + 0.5f) / width, (static_cast<float>(y) + 0.5f) / height);
      const vec4 color = CpuSampler::Sample(view, filter, wrap, uv);
      std::uint8_t* texel = to->At(x, y);
      for (int c = 0; c < 4; ++c) texel[c] = CpuSampler::ToByte(color[c]);
    }
  }
  to->MarkChanged(to->Whole());
}

void CpuGraphicsDevice::CopyTexture(const RenderTexture& source, const TexelRect& region, RenderTexture& target) {
  CpuTexels* from = source.GetCpuStore();
  CpuTexels* to = target.GetCpuStore();
  if (!from || !to || from == to) return;
  const TexelRect rect{std::max(region.x0, 0), std::max(region.y0, 0), std::min({region.x1, from->width, to->width}),
                       std::min({region.y1, from->height, to->height})};
  if (rect.IsEmpty()) return;
  // A target that was a copy when the source was last copied out differs from it at
  // most in the texels the source changed since: only those of the region are moved.
  const bool sameSize = from->width == to->width && from->height == to->height;
  const bool wasCopy = sameSize && to->copyOfId == from->id && to->copyOfVersion == from->copiedOutAt;
  TexelRect moved = rect;
  if (wasCopy) {
    const TexelRect& c = from->changed;
    moved = {std::max(rect.x0, c.x0), std::max(rect.y0, c.y0), std::min(rect.x1, c.x1), std::min(rect.y1, c.y1)};
  }
  if (!moved.IsEmpty()) {
    const std::size_t rowBytes = static_cast<std::size_t>(moved.x1 - moved.x0) * 4;
    for (int y = moved.y0; y < moved.y1; ++y) std::memcpy(to->At(moved.x0, y), from->At(moved.x0, y), rowBytes);
  }
  // Whether the target is now an exact copy of the source, which lets later copies
  // move only what changed and draws that read it take their fast path. A target
  // that was a copy when the source was last copied out is a copy again when the
  // changed texels outside the region are equal (a caller's region usually holds
  // them all). Any other target (the first copy after a fill) is compared whole.
  bool copy = false;
  if (wasCopy) {
    copy = true;
    const TexelRect& c = from->changed;
    for (int y = c.y0; copy && y < c.y1; ++y) {
      // The changed texels of this row left and right of the region (the whole
      // changed span on a row the region misses).
      const bool rowInside = y >= rect.y0 && y < rect.y1;
      const int left = rowInside ? std::min(rect.x0, c.x1) : c.x1;
      const int right = rowInside ? std::max(rect.x1, c.x0) : c.x1;
      if (left > c.x0 && std::memcmp(to->At(c.x0, y), from->At(c.x0, y), static_cast<std::size_t>(left - c.x0) * 4))
        copy = false;
      if (right < c.x1 && std::memcmp(to->At(right, y), from->At(right, y), static_cast<std::size_t>(c.x1 - right) * 4))
        copy = false;
    }
  } else {
    copy = sameSize && from->rgba == to->rgba;
  }
  to->MarkChanged(rect);
  if (copy) {
    to->copyOfId = from->id;
    to->copyOfVersion = from->version;
    from->copiedOutAt = from->version;
    from->changed = {};
  }
}

void CpuGraphicsDevice::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int subMeshIndex,
                                 std::span<const MaterialPropertyBlock* const> layers) {
  const Shader* shader = material.GetShader().get();
  CpuProgram* program = shader ? FindProgram(shader->GetCpuProgram()) : nullptr;
  CpuTexels* texels = _target ? _target->GetCpuStore() : nullptr;
  if (!program || !texels || mesh.positions.empty()) {
    ++_skippedDraws;
    return;
  }
  std::uint32_t start = 0;
  std::uint32_t count = static_cast<std::uint32_t>(mesh.positions.size());
  if (!mesh.indices.empty()) {
    if (subMeshIndex < 0 || subMeshIndex >= mesh.SubMeshCount()) return;
    const SubMesh sub = mesh.GetSubMesh(subMeshIndex);
    const std::uint32_t end =
        std::min<std::uint32_t>(sub.indexStart + sub.indexCount, static_cast<std::uint32_t>(mesh.indices.size()));
    if (end <= sub.indexStart) return;
    start = sub.indexStart;
    count = end - sub.indexStart;
  }
  const CpuProperties properties(layers, shader->GetDefaults());
  program->Draw({mesh, start, count, model, properties, *_target, *texels});
  ++_programDraws;
}

bool CpuGraphicsDevice::Read(const Texture& texture, int x, int y, int width, int height, ReadbackFormat format,
                             std::vector<std::uint8_t>& out) const {
  const CpuTexelView view = texture.GetCpuTexels();
  if (!view.data || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > view.width || y + height > view.height)
    return false;
  const std::size_t channels = format == ReadbackFormat::RGBA8 ? 4 : 3;
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
  std::uint8_t* write = out.data();
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      const std::size_t index =
          static_cast<std::size_t>(row) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(column);
      std::uint8_t rgba[4] = {255, 255, 255, 255};
      if (view.channels == 1)
        rgba[3] = view.data[index];
      else
        std::memcpy(rgba, view.data + index * 4, 4);
      std::memcpy(write, rgba, channels);
      write += channels;
    }
  }
  return true;
}

}  // namespace engine
