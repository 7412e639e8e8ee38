/*
 * Reads the default framebuffer into memory and turns it into a PNG file. SavePng takes bottom-up
 * RGBA bytes from Read, makes them opaque, flips the rows, encodes them into a byte vector and
 * hands that to WriteFile. A failed read or encode returns before the file is opened, so an older
 * file at the path is then left as it was.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    problem = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Bytes may still sit in the stdio buffer, so a full disk can first show here. `ok` stands last
  // so that the flush runs even after a short write.
  ok = std::fflush(file) == 0 && ok;
  if (!ok) problem = std::strerror(errno);
  if (std::fclose(file) != 0 && ok) {
    problem = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace

bool Screenshot::Read(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device || device->GetDefaultWidth() <= 0 || device->GetDefaultHeight() <= 0) return false;
  width = device->GetDefaultWidth();
  height = device->GetDefaultHeight();
  // The cast makes the whole product a size_t; 1920 x 1080 needs 8,294,400 bytes.
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, device->GetDefaultFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

bool Screenshot::SavePng(const std::string& path, Log& log) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!Read(rgba, width, height)) {
    log.Error("Screenshot \"" + path + "\" not written: no GL context to read from");
    return false;
  }
  // The screen is opaque; drop alpha so viewers do not show it see-through.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // A folder that cannot be made is not reported here; opening the file then fails and supplies
  // the reason.
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  // Image files list the top row first.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // With height 3, output row 0 takes source row 2, row 1 stays and row 2 takes source row 0.
  std::vector<std::uint8_t> flipped(rgba.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride, flipped.data() + y * stride);
  // Encoded in memory and written here, so that a failed write (full disk, a
  // device that refuses data) is seen: the library's own file writer ignores it.
  std::vector<std::uint8_t> png;
  // Captures nothing, so it converts to the plain function pointer the encoder takes; the vector
  // arrives through `context`. Each call appends, because the PNG may come in several pieces.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(stride))) {
    log.Error("Screenshot \"" + path + "\" could not be encoded");
    return false;
  }
  std::string problem;
  if (!WriteFile(path, png, problem)) {
    log.Error("Screenshot \"" + path + "\" could not be written: " + problem);
    return false;
  }
  return true;
}

}  // namespace engine
