/*
 * Opens a window with a GL context that the renderer can also reach through EGL. Create fills one
 * object in stages, and any stage that fails returns null with the reason in `error`. The
 * destructor undoes whichever stages were reached. The window and its drawable can differ in size
 * on high-density displays, so the drawable size is the one passed to the current GraphicsDevice.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/render/GraphicsDevice.h"

namespace engine {

// SDL reads the GL attributes while it makes the window and context, so they have to be set before
// either call below.
std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height, std::string& error) {
#if defined(__EMSCRIPTEN__)
  // WebGL 2 is GLES 3.0; the browser's EGL refuses anything else.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  constexpr const char* kContextName = "a WebGL 2 (GLES 3.0)";
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  constexpr const char* kContextName = "a GL 3.3 core";
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Owned from here on, so each early return below runs the destructor on the partly built window;
  // handles not yet made are still null and are skipped there.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->_window) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    error = std::string("SDL could not create ") + kContextName + " context: " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  window->_eglContext = GraphicsDevice::CurrentContext();
  if (!window->_eglContext) {
    error = "the window's GL context is not an EGL context";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  window->UpdateDefaultFramebuffer();
  return window;
}

SdlWindow::~SdlWindow() {
  if (_context) {
    // The context is made current first because GraphicsDevice::Release is handed this same
    // context; it goes before the context is deleted, and the window goes last.
    SDL_GL_MakeCurrent(_window, _context);
    if (_eglContext) GraphicsDevice::Release(_eglContext);
    SDL_GL_DeleteContext(_context);
  }
  if (_window) SDL_DestroyWindow(_window);
}

void SdlWindow::GetSize(int& width, int& height) const {
  SDL_GetWindowSize(_window, &width, &height);
}

void SdlWindow::GetDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlWindow::UpdateDefaultFramebuffer() const {
  int width = 0, height = 0;
  GetDrawableSize(width, height);
  if (GraphicsDevice* device = GraphicsDevice::Current()) device->SetDefaultFramebuffer(0, width, height);
}

void SdlWindow::Swap() const {
  SDL_GL_SwapWindow(_window);
}

}  // namespace engine
