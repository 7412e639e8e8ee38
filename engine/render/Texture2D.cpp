#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Largest image file read at all, bytes: far above any PNG of kMaxFileSide texels
// that a content folder would hold, far below what would hurt to read.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

std::string FailureReason() {
  // Some of the decoder's failures leave an empty reason.
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : "broken image data";
}

// Whether every chunk up to IEND lies within the bytes. The decoder makes room for
// a chunk's stated length before it reads the chunk, so one false length in a tiny
// file would make it ask for gigabytes.
bool ChunksFitTheFile(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 8;  // after the signature
  while (offset + 8 <= bytes.size()) {
    const std::size_t length = static_cast<std::size_t>(bytes[offset]) << 24 | bytes[offset + 1] << 16 |
                               bytes[offset + 2] << 8 | bytes[offset + 3];
    const bool last = std::memcmp(&bytes[offset + 4], "IEND", 4) == 0;
    // Length, type, data and CRC.
    if (length > bytes.size() - offset - 8 || bytes.size() - offset - 8 - length < 4) return false;
    offset += 12 + length;
    if (last) return true;
  }
  return offset >= bytes.size();
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = ec || !std::filesystem::exists(path, ec) ? "no such file" : "not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? ec.message() : "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(std::max(width, 1), std::max(height, 1)), _format(format) {
  _pixels.assign(static_cast<std::size_t>(_width) * _height * BytesPerTexel(), 0);
}

Texture2D::~Texture2D() {
  if (_name && _context == GraphicsDevice::CurrentShareGroup()) glDeleteTextures(1, &_name);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, Log& log, vec4 fallbackColor) {
  std::string error;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<Texture2D> texture;
  if (ReadFileBytes(path, bytes, error)) texture = DecodePng(bytes, error);
  if (!texture) {
    log.Error("Texture \"" + path + "\" could not be loaded: " + error + "; using a placeholder");
    texture = Solid(2, 2, fallbackColor);
    texture->_fallback = true;
  }
  texture->_path = path;
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof(kSignature) || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    error = "not a PNG file";
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "file too large";
    return nullptr;
  }
  if (!ChunksFitTheFile(bytes)) {
    error = "a PNG chunk runs past the end of the file (cut short or broken)";
    return nullptr;
  }
  const int length = static_cast<int>(bytes.size());
  // The header alone says the size: refuse huge images before decoding allocates for them.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    error = FailureReason();
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > kMaxFileSide || height > kMaxFileSide) {
    error = std::to_string(width) + " x " + std::to_string(height) + " texels is larger than " +
            std::to_string(kMaxFileSide) + " x " + std::to_string(kMaxFileSide);
    return nullptr;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!data) {
    error = FailureReason();
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA8);
  // Image files list the top row first; textures keep the bottom row first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&texture->_pixels[static_cast<std::size_t>(y) * row],
                data + static_cast<std::size_t>(height - 1 - y) * row, row);
  stbi_image_free(data);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, TextureFormat format,
                                                 std::span<const std::uint8_t> pixels) {
  if (width <= 0 || height <= 0) return nullptr;
  auto texture = std::make_shared<Texture2D>(width, height, format);
  if (pixels.size() < texture->_pixels.size()) return nullptr;
  std::copy_n(pixels.begin(), texture->_pixels.size(), texture->_pixels.begin());
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, vec4 color) {
  auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA8);
  for (int y = 0; y < texture->_height; ++y)
    for (int x = 0; x < texture->_width; ++x) texture->SetPixel(x, y, color);
  return texture;
}

vec4 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * BytesPerTexel();
  if (_format == TextureFormat::Alpha8) return vec4(1.0f, 1.0f, 1.0f, _pixels[i] / 255.0f);
  return vec4(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, vec4 color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * BytesPerTexel();
  if (_format == TextureFormat::Alpha8) {
    _pixels[i] = ToByte(color.w);
    return;
  }
  _pixels[i] = ToByte(color.x);
  _pixels[i + 1] = ToByte(color.y);
  _pixels[i + 2] = ToByte(color.z);
  _pixels[i + 3] = ToByte(color.w);
}

std::uint32_t Texture2D::GetNativeTexture() const {
  // Texture names belong to the share group: every context of it uses this one.
  void* context = GraphicsDevice::CurrentShareGroup();
  if (!context) return 0;
  if (_context != context) {
    // First use, or a new group: the old name (if any) belongs to a context that is gone.
    _context = context;
    _name = 0;
    glGenTextures(1, &_name);
    _uploadedVersion = 0;
  }
  glBindTexture(GL_TEXTURE_2D, _name);
  bool uploaded = false;
  if (_uploadedVersion != _version) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_format == TextureFormat::RGBA8) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    } else {
#if defined(__EMSCRIPTEN__)
      // WebGL has no texture swizzle: upload white texels carrying the alpha.
      std::vector<std::uint8_t> rgba(_pixels.size() * 4, 255);
      for (std::size_t i = 0; i < _pixels.size(); ++i) rgba[i * 4 + 3] = _pixels[i];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
#endif
    }
    _uploadedVersion = _version;
    _mipmapped = false;
    uploaded = true;
  }
  if (GetFilterMode() == FilterMode::Trilinear && !_mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    _mipmapped = true;
    uploaded = true;
  }
  if (uploaded || SamplerStateDirty()) ApplySamplerState(_mipmapped);
  return _name;
}

}  // namespace engine
