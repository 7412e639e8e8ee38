#pragma once

// The one place that picks the GL and EGL headers. The desktop loads GL 3.3 core
// through epoxy; the browser build has WebGL 2 behind emscripten's GLES 3.0 and
// EGL headers. The renderer keeps to the calls both share.
#if defined(__EMSCRIPTEN__)
#include <EGL/egl.h>
#include <GLES3/gl3.h>
// WebGL 2's getBufferSubData, which emscripten provides but its GLES 3.0 header
// leaves out (GLES has no such call; WebGL cannot map a buffer for reading).
extern "C" void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data);
#else
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#endif
