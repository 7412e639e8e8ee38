#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, vec4 uvRect, std::string name)
    : _texture(std::move(texture)), _uvRect(uvRect), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Load(const ContentRoot& content, const std::filesystem::path& file, Log& log) {
  const std::filesystem::path path = content.Resolve(file);
  auto texture = Texture2D::Load(path.string(), log);
  return std::make_shared<Sprite>(std::move(texture), vec4(0.0f, 0.0f, 1.0f, 1.0f), file.stem().string());
}

vec2 Sprite::GetPixelSize() const {
  if (!_texture) return vec2(0.0f);
  const vec2 size(static_cast<float>(_texture->GetWidth()), static_cast<float>(_texture->GetHeight()));
  return size * vec2(_uvRect.z - _uvRect.x, _uvRect.w - _uvRect.y);
}

}  // namespace engine
