#include "engine/platform/HeadlessContext.h"

#if defined(__EMSCRIPTEN__)

namespace engine {

// A page always draws into its canvas; there is no off-screen context to make.
std::unique_ptr<HeadlessContext> HeadlessContext::Create(int, int, std::string& error, bool) {
  error = "a browser page has no off-screen GL context";
  return nullptr;
}

HeadlessContext::~HeadlessContext() = default;

void HeadlessContext::Present() {}

std::string HeadlessContext::GetRendererName() const {
  return "";
}

}  // namespace engine

#else

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GraphicsDevice.h"

namespace engine {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(int width, int height, std::string& error,
                                                         bool offscreenPartner) {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return nullptr;
  }
  // Ask for the surfaceless platform explicitly, whatever EGL_PLATFORM says.
  // Client extensions are known before any display exists; EGL 1.5's entry point
  // needs a display to report the version, so take the extension's.
  EGLDisplay display = EGL_NO_DISPLAY;
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = "EGL surfaceless display could not be initialised";
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) config = nullptr;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = "EGL cannot bind the desktop GL API";
    eglTerminate(display);
    return nullptr;
  }
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // With a partner, switching to it must not submit the main context's frame: the
  // frame is submitted when the next one starts drawing (see Present), after the
  // paint work that the next frame's game code does on the partner.
  const bool noFlushOnSwitch = offscreenPartner && epoxy_has_egl_extension(display, "EGL_KHR_context_flush_control");
  const EGLint mainAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                   3,
                                   EGL_CONTEXT_MINOR_VERSION,
                                   3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_CONTEXT_RELEASE_BEHAVIOR_KHR,
                                   EGL_CONTEXT_RELEASE_BEHAVIOR_NONE_KHR,
                                   EGL_NONE};
  EGLContext context =
      eglCreateContext(display, config, EGL_NO_CONTEXT, noFlushOnSwitch ? mainAttributes : contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = "EGL could not create a GL 3.3 core context";
    eglTerminate(display);
    return nullptr;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = "EGL could not make the context current without a surface";
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> result(new HeadlessContext());
  result->_display = display;
  result->_context = context;
  result->_width = std::max(width, 1);
  result->_height = std::max(height, 1);
  result->MakeFramebuffer();
  if (offscreenPartner) {
    // Shares textures, buffers and programs with the main context; made with the
    // same attributes, it has its own queue and rasterizer threads.
    EGLContext partner = eglCreateContext(display, config, context, contextAttributes);
    if (partner != EGL_NO_CONTEXT) {
      result->_partner = partner;
      GraphicsDevice::RegisterPartner(context, partner);
    }
  }
  return result;
}

HeadlessContext::~HeadlessContext() {
  MakeCurrent();
  if (_inFlight) glDeleteSync(static_cast<GLsync>(_inFlight));
  _inFlight = nullptr;
  if (_partner) {
    // The partner's own objects (built-ins, read-back staging) go on the partner.
    glFinish();
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _partner);
    glFinish();
    GraphicsDevice::Release(_partner);
    GraphicsDevice::RegisterPartner(_context, nullptr);
    MakeCurrent();
  }
  FreeFramebuffer();
  GraphicsDevice::Release(_context);
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (_partner) eglDestroyContext(_display, _partner);
  eglDestroyContext(_display, _context);
  // The display is shared by every context of the process; EGL keeps it until exit.
}

void HeadlessContext::MakeFramebuffer() {
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  glViewport(0, 0, _width, _height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (GraphicsDevice* device = GraphicsDevice::Current()) device->SetDefaultFramebuffer(_framebuffer, _width, _height);
}

void HeadlessContext::FreeFramebuffer() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_color) glDeleteRenderbuffers(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
}

void HeadlessContext::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == _width && height == _height) return;
  MakeCurrent();
  FreeFramebuffer();
  _width = width;
  _height = height;
  MakeFramebuffer();
}

void HeadlessContext::MakeCurrent() {
  if (eglGetCurrentContext() != _context) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}

void HeadlessContext::Present() {
  if (!_partner) {
    glFinish();
    return;
  }
  MakeCurrent();
  // Nothing of a frame waits for the GPU any more (paint and read-backs are on the
  // partner), so at most one frame stays unfinished. The frame is submitted when
  // the next one starts drawing (the renderer's frame fence), so the partner's
  // paint work of the next frame is not queued behind its rasterizing; presenting
  // waits for the frame before it. Without a renderer's frame fence the frame is
  // submitted here.
  GraphicsDevice* device = GraphicsDevice::Find(_context);
  if (device && device->GetFramesBegun() != _framesBegun) {
    _framesBegun = device->GetFramesBegun();
    if (void* submitted = device->GetSubmittedFence())
      glClientWaitSync(static_cast<GLsync>(submitted), 0, 5'000'000'000ull);
    return;
  }
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (_inFlight) {
    glClientWaitSync(static_cast<GLsync>(_inFlight), 0, 5'000'000'000ull);
    glDeleteSync(static_cast<GLsync>(_inFlight));
  }
  _inFlight = fence;
}

std::string HeadlessContext::GetRendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine

#endif
