/*
 * Keeps filter and wrap choices without touching GL, so they can be set before a context exists; a
 * dirty flag marks them until they are written to the bound texture.
 */
#include "engine/render/Texture.h"

#include "engine/render/detail/Gl.h"

namespace engine {

void Texture::SetFilterMode(FilterMode mode) {
  if (_filterMode == mode) return;
  _filterMode = mode;
  _samplerDirty = true;
}

void Texture::SetWrapMode(WrapMode mode) {
  if (_wrapMode == mode) return;
  _wrapMode = mode;
  _samplerDirty = true;
}

void Texture::ApplySamplerState(bool hasMipmaps) const {
  const GLint filter = _filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Magnification has no mipmap modes, so Trilinear affects only this filter, and falls back to
  // linear without mipmaps.
  const GLint minFilter = _filterMode == FilterMode::Trilinear && hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter;
  const GLint wrap = _wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  _samplerDirty = false;
}

}  // namespace engine
