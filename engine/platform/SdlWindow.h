#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// A resizable SDL window with a GL 3.3 core context made through EGL (so the
// renderer finds it the same way as the headless one), vsync on.
class SdlWindow {
 public:
  // Opens the window (SDL video must be initialised); nullptr with `error` set on failure.
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* GetHandle() const { return _window; }
  // Size in points and in drawable pixels.
  void GetSize(int& width, int& height) const;
  void GetDrawableSize(int& width, int& height) const;
  // Tells the renderer the screen's pixel size (after a resize).
  void UpdateDefaultFramebuffer() const;
  void Swap() const;

 private:
  SdlWindow() = default;

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  void* _eglContext = nullptr;
};

}  // namespace engine
