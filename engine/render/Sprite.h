#pragma once

#include <cstdint>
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

  // The parts of a sliced sprite that show nothing but opaque white texels, so a
  // sliced Image can draw them as plain colour (without reading the texture).
  struct PlainParts {
    // The centre slice, with the texels bilinear filtering reads around it.
    bool centre = false;
    // Per border band (left, bottom, right, top): texels from the outer edge after
    // which the band's middle strip is opaque white up to the centre; -1 for none.
    vec4 edgeInsets{-1.0f};
  };
  // Worked out from the texels for the current border; kept until the border or
  // the texels change.
  const PlainParts& GetPlainParts() const;

 private:
  std::shared_ptr<Texture2D> _texture;
  vec4 _uvRect;
  std::string _name;
  vec4 _border{0.0f};
  mutable PlainParts _plain;
  mutable vec4 _plainBorder{-1.0f};
  mutable std::uint64_t _plainVersion = 0;
};

}  // namespace engine
