#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An off-screen GL 3.3 core context on EGL's surfaceless platform (Mesa; the
// software rasterizer where there is no GPU), current on the creating thread,
// drawing into its own framebuffer of width x height (colour + depth) that the
// renderer treats as the screen.
//
// With `offscreenPartner` it also makes a second context in the same share group
// and registers it with the engine as the off-screen partner: render textures the
// camera samples (paint masks) are drawn and read back there, and Present then
// keeps one frame in flight instead of waiting for the frame just drawn. Where the
// partner cannot be made, everything stays on the one context.
class HeadlessContext {
 public:
  // Creates the context; nullptr with `error` set when EGL or GL 3.3 is not available.
  static std::unique_ptr<HeadlessContext> Create(int width, int height, std::string& error,
                                                 bool offscreenPartner = false);
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  // Resizes the off-screen framebuffer (contents are lost).
  void Resize(int width, int height);
  // Makes this context current on the calling thread.
  void MakeCurrent();
  // The off-screen stand-in for a swap: submits the frame and waits for the GPU
  // to finish it, or, with a partner, to finish the frame before it (one frame in
  // flight; whatever reads the screen waits for the rest itself).
  void Present();
  // The partner context, nullptr when there is none.
  void* GetPartner() const { return _partner; }
  // The renderer string of the GL driver ("llvmpipe ..." on the software rasterizer).
  std::string GetRendererName() const;

 private:
  HeadlessContext() = default;
  void MakeFramebuffer();
  void FreeFramebuffer();

  void* _display = nullptr;
  void* _context = nullptr;
  void* _partner = nullptr;
  // Fence at the end of the frame presented last (one frame in flight).
  void* _inFlight = nullptr;
  // The renderer's frames begun when last presented.
  std::uint64_t _framesBegun = 0;
  std::uint32_t _framebuffer = 0;
  std::uint32_t _color = 0;
  std::uint32_t _depth = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
