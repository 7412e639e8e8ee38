#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/storage/ContentRoot.h"

namespace engine {

class Log;
class Texture2D;

// An image for the UI: a texture and the part of it to show.
class Sprite {
 public:
  Sprite(std::shared_ptr<Texture2D> texture, vec4 uvRect = vec4(0.0f, 0.0f, 1.0f, 1.0f), std::string name = "");

  // Loads a PNG; relative paths are taken from the content root. A missing or
  // broken file logs an error naming it and gives a magenta stand-in.
  static std::shared_ptr<Sprite> Load(const ContentRoot& content, const std::filesystem::path& file, Log& log);

  const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
  // (u0, v0, u1, v1) of the texture, bottom-left to top-right.
  vec4 GetUvRect() const { return _uvRect; }
  const std::string& GetName() const { return _name; }
  // Size of the shown part in texels.
  vec2 GetPixelSize() const;
  // Edges kept unstretched when a sliced Image draws the sprite: left, bottom,
  // right, top, in texels of the shown part. Zero (the default) slices nothing.
  vec4 GetBorder() const { return _border; }
  void SetBorder(vec4 border) { _border = border; }

 private:
  std::shared_ptr<Texture2D> _texture;
  vec4 _uvRect;
  std::string _name;
  vec4 _border{0.0f};
};

}  // namespace engine
