#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Byte layout of read-back texels.
enum class ReadbackFormat {
  // 3 bytes per texel: red, green, blue.
  RGB8,
  // 4 bytes per texel: red, green, blue, alpha.
  RGBA8,
};

// The GPU side of one read-back: a small staging texture the region was drawn
// into when it was requested, and the fence that says when that draw (and all the
// work queued before it) is finished. Shared by the request handle, the device's
// pending list and the device's pool, which hands it out again once it is
// finished and unheld; the staging texture is kept for the next request.
struct ReadbackState {
  ~ReadbackState();
  // Checks the fence without waiting; when signalled, reads the staging texture
  // (whose drawing is over, so the read does not wait either).
  void Poll();
  // Reads the region (width x height from x, y) of `framebuffer` into data now.
  void ReadFramebuffer(std::uint32_t framebuffer, int x, int y);

  void* context = nullptr;
  // Staging texture and its framebuffer, of stagingWidth x stagingHeight texels.
  std::uint32_t stagingTexture = 0;
  std::uint32_t stagingFramebuffer = 0;
  int stagingWidth = 0;
  int stagingHeight = 0;
  void* fence = nullptr;
  int width = 0;
  int height = 0;
  ReadbackFormat format = ReadbackFormat::RGB8;
  // A new state is finished (nothing pending) until a request starts it.
  bool done = true;
  bool error = false;
  std::vector<std::uint8_t> data;
};

// Handle of an asynchronous GPU read-back of a texture region (GpuReadback::Request).
// The renderer polls pending requests once per frame; the caller checks IsDone()
// and then HasError() or GetData(). Dropping the handle abandons the read-back.
// The request keeps nothing of the texture it read from.
class GpuReadbackRequest {
 public:
  // An empty request: done, with an error.
  GpuReadbackRequest() = default;
  explicit GpuReadbackRequest(std::shared_ptr<ReadbackState> state) : _state(std::move(state)) {}

  // The read-back has finished, successfully or not.
  bool IsDone() const { return !_state || _state->done; }
  // It finished without data (no GL context, bad region, GPU failure).
  bool HasError() const { return !_state || _state->error; }
  // The texels, row by row from the bottom row, in the requested format; empty
  // until done without error.
  std::span<const std::uint8_t> GetData() const {
    if (!_state || !_state->done || _state->error) return {};
    return _state->data;
  }
  // Region size in texels.
  int GetWidth() const { return _state ? _state->width : 0; }
  int GetHeight() const { return _state ? _state->height : 0; }
  // Polls this request now (non-blocking), as the renderer's frame poll does.
  void Update() {
    if (_state) _state->Poll();
  }

 private:
  std::shared_ptr<ReadbackState> _state;
};

}  // namespace engine
