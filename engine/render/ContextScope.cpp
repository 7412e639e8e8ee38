/*
 * Makes another EGL context current for the lifetime of a scope, then restores the previous
 * context with its surfaces. Scopes must therefore end in the reverse order they began. DeleteOn
 * uses one to remove a GL object in the context that owns its name.
 */
#include "engine/render/ContextScope.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/detail/Gl.h"

namespace engine {

ContextScope::ContextScope(void* context) {
  if (!context) return;
  EGLContext previous = eglGetCurrentContext();
  // With nothing current, or the wanted context already current, no switch is made.
  if (previous == EGL_NO_CONTEXT || previous == context) return;
  EGLDisplay display = eglGetCurrentDisplay();
  _display = display;
  _draw = eglGetCurrentSurface(EGL_DRAW);
  _read = eglGetCurrentSurface(EGL_READ);
  _previous = previous;
  // Bound without surfaces, so drawing inside the scope has to go to framebuffer objects. If the
  // switch fails, the destructor restores nothing.
  _switched = eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context)) == EGL_TRUE;
}

ContextScope::~ContextScope() {
  if (_switched)
    eglMakeCurrent(static_cast<EGLDisplay>(_display), static_cast<EGLSurface>(_draw), static_cast<EGLSurface>(_read),
                   static_cast<EGLContext>(_previous));
}

void* ContextScope::Offscreen() {
  GraphicsDevice* device = GraphicsDevice::Current();
  return device ? device->GetPartnerContext() : nullptr;
}

// Names such as framebuffers' are not shared between contexts, so deleting in the wrong one could
// remove an unrelated object with the same number.
void ContextScope::DeleteOn(void* context, std::uint32_t name, void (*remove)(std::uint32_t name)) {
  if (!name) return;
  if (context == GraphicsDevice::CurrentContext()) {
    remove(name);
  } else if (GraphicsDevice::Find(context)) {
    const ContextScope scope(context);
    remove(name);
  }
}

}  // namespace engine
