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

// The GPU side of one read-back: a pixel buffer the texels were copied into and
// the fence that says when the copy is finished. Shared by the request handle and
// the device's pending list; it frees its GL objects when the last handle goes.
struct ReadbackState {
  ~ReadbackState();
  // Checks the fence without waiting; when signalled, copies the bytes out.
  void Poll();

  void* context = nullptr;
  std::uint32_t pixelBuffer = 0;
  void* fence = nullptr;
  int width = 0;
  int height = 0;
  ReadbackFormat format = ReadbackFormat::RGB8;
  bool done = false;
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
