// Any bytes as a texture file: decoding never fails other than with a reason,
// and a texture it gives is within the size limit with all its texels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Texture2D.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::shared_ptr<engine::Texture2D> texture =
      engine::Texture2D::DecodePng(std::span<const std::uint8_t>(data, size), error);
  if (!texture) {
    FuzzCheck(!error.empty(), "a refused file says why");
    return 0;
  }
  const int width = texture->GetWidth();
  const int height = texture->GetHeight();
  FuzzCheck(width > 0 && height > 0, "a texture has texels");
  FuzzCheck(width <= engine::Texture2D::kMaxFileSide && height <= engine::Texture2D::kMaxFileSide,
            "a texture keeps to the size limit");
  FuzzCheck(texture->GetRawData().size() == static_cast<std::size_t>(width) * height * 4, "every texel is there");
  return 0;
}
