/*
 * Keeps one device per GL context in a process-wide table and does the context's shared work:
 * building programs and small textures on first use, uploading and drawing meshes, and polling
 * read-backs. Current() finds or makes the entry, and the partner table tells it which share group
 * the context belongs to. Objects of the share group are cached by group, vertex arrays by
 * context, and mixing the two up would use names the context does not know. On a partner, the
 * recorded target and scissor turn draws into notes of changed texels.
 */
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GpuReadbackRequest.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReadbackPool.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/BuiltInShaders.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The #version line must come before everything else in a shader, so CompileStage puts it first
// and the sources must not carry their own.
constexpr const char* kVersionLine = "#version 300 es\n";
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// The device is held by pointer so that addresses given out by Current() stay valid when the table
// grows.
struct DeviceEntry {
  void* context;
  std::unique_ptr<GraphicsDevice> device;
};

std::vector<DeviceEntry>& Devices() {
  // One table per process: GL contexts are process state, see the class comment.
  static std::vector<DeviceEntry> devices;
  return devices;
}

// RegisterPartner keeps at most one entry per main context.
struct PartnerEntry {
  void* main;
  void* partner;
};

// Main contexts and their off-screen partners, process state like the devices.
std::vector<PartnerEntry>& Partners() {
  static std::vector<PartnerEntry> partners;
  return partners;
}

// Compiles one stage out of a source that holds both, choosing it with a define. The #line
// directive restarts numbering after the added header, so line numbers in the driver's log match
// the source as written. On failure the log is appended to `error` and 0 is returned.
GLuint CompileStage(GLenum stage, std::string_view source, std::string& error) {
  std::string text = kVersionLine;
  text += stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
  text += "precision highp float;\nprecision highp sampler2D;\n#line 1\n";
  text.append(source.data(), source.size());
  GLuint shader = glCreateShader(stage);
  const char* ptr = text.c_str();
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The buffer has at least one byte even if the driver reports no log. The reported length
    // includes the terminating zero, which is trimmed below along with line ends.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    error += stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ";
    error += log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Leaves the new texture bound to the active unit.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool linear) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  // The minifying filter has to be set: GL's default expects mipmaps, and a texture with only
  // level 0 would then be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Replaces the contents of the buffer bound to `target` (of `capacity` bytes, grown
// when `bytes` is more). The old storage is let go first: with a frame in flight
// that may still draw from it, writing into it would wait for that frame to
// finish (a software rasterizer does), while fresh storage is written at once.
void UploadBuffer(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
  if (bytes == 0) return;
  // Capacity only grows: after 600 bytes, an upload of 300 still allocates 600 and fills the first
  // 300.
  capacity = std::max(capacity, bytes);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Builds the program on first use and keeps its name in `slot`. A failed build leaves 0 there, so
// the next call tries again and the caller has to check for 0.
GLuint BuiltIn(GLuint& slot, const char* source) {
  if (!slot) {
    std::string error;
    slot = GraphicsDevice::CompileProgram(source, error);
  }
  return slot;
}

}  // namespace

// A null group means the context is its own group, which makes IsPartner() false. The partner is
// looked up here because RegisterPartner may have run before this device existed.
GraphicsDevice::GraphicsDevice(void* context, void* group) : _context(context), _group(group ? group : context) {
  for (const PartnerEntry& entry : Partners())
    if (entry.main == context) _partner = entry.partner;
}

GraphicsDevice::~GraphicsDevice() {
  // GL deletes by name in whichever context is current, so with another one current these names
  // could belong to different objects. Nothing is deleted in that case.
  if (_context != CurrentContext()) return;
  for (void*& fence : _frameFences)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  const GLuint textures[] = {_white, _black};
  // Textures never made have name 0, which glDeleteTextures ignores.
  glDeleteTextures(2, textures);
  _readbacks = ReadbackPool();
  for (GLuint program : {_blit, _overlay, _overlayColor, _overlayFlatColor, _error, _readbackCopy})
    if (program) glDeleteProgram(program);
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

void* GraphicsDevice::CurrentContext() {
  // A current CPU device stands in for GL altogether.
  if (CpuGraphicsDevice::Current()) return nullptr;
  EGLContext context = eglGetCurrentContext();
  return context == EGL_NO_CONTEXT ? nullptr : context;
}

GraphicsDevice* GraphicsDevice::Current() {
  void* context = CurrentContext();
  if (!context) return nullptr;
  auto& devices = Devices();
  for (auto& entry : devices)
    if (entry.context == context) return entry.device.get();
  // A context registered as a partner takes its main context as group: with partner P of main M,
  // the device is made as (P, M). Any other context is its own group.
  void* group = context;
  for (const PartnerEntry& entry : Partners())
    if (entry.partner == context) group = entry.main;
  devices.push_back({context, std::make_unique<GraphicsDevice>(context, group)});
  return devices.back().device.get();
}

GraphicsDevice* GraphicsDevice::Find(void* context) {
  if (!context) return nullptr;
  for (auto& entry : Devices())
    if (entry.context == context) return entry.device.get();
  return nullptr;
}

void* GraphicsDevice::CurrentShareGroup() {
  GraphicsDevice* device = Current();
  return device ? device->GetShareGroup() : nullptr;
}

// Replaces an earlier partner of `main` and updates its device if there is one. The partner's own
// device reads its group only when constructed, so registration has to come before the first
// Current() on the partner.
void GraphicsDevice::RegisterPartner(void* main, void* partner) {
  auto& partners = Partners();
  std::erase_if(partners, [main](const PartnerEntry& entry) { return entry.main == main; });
  if (partner) partners.push_back({main, partner});
  if (GraphicsDevice* device = Find(main)) device->_partner = partner;
}

void GraphicsDevice::Release(void* context) {
  auto& devices = Devices();
  // Erasing the entry runs the destructor, which frees the GL objects only if `context` is current
  // at this point.
  std::erase_if(devices, [context](const DeviceEntry& entry) { return entry.context == context; });
  std::erase_if(Partners(), [context](const PartnerEntry& entry) { return entry.partner == context; });
  // Main devices drop their pointer to a released partner, so GetPartnerContext() does not return
  // a context that is gone.
  for (auto& entry : devices)
    if (entry.device->_partner == context) entry.device->_partner = nullptr;
}

void GraphicsDevice::AddTwinned(RenderTexture* texture) {
  // A texture added twice is kept once, so a single RemoveTwinned is enough.
  if (std::find(_twinned.begin(), _twinned.end(), texture) == _twinned.end()) _twinned.push_back(texture);
}

void GraphicsDevice::RemoveTwinned(const RenderTexture* texture) {
  std::erase(_twinned, texture);
}

// Only records the rectangle; the caller sets GL's scissor itself and must keep both in step.
void GraphicsDevice::SetScissor(const TexelRect* rect) {
  _scissorOn = rect != nullptr;
  if (rect) _scissor = *rect;
}

void GraphicsDevice::NoteTargetWrite(const TexelRect* rect) {
  if (!IsPartner() || !_target) return;
  const TexelRect whole{0, 0, _target->GetWidth(), _target->GetHeight()};
  // An explicit rectangle wins over the recorded scissor, and that over the whole target. Clipping
  // then keeps it inside the texture: a scissor of x -4 to 40 on a target 32 wide is noted as x 0
  // to 32.
  TexelRect written = rect ? *rect : _scissorOn ? _scissor : whole;
  written.x0 = std::max(written.x0, 0);
  written.y0 = std::max(written.y0, 0);
  written.x1 = std::min(written.x1, whole.x1);
  written.y1 = std::min(written.y1, whole.y1);
  _target->NoteWrittenOnPartner(written, *this);
}

void GraphicsDevice::ForgetTarget(const RenderTexture* texture) {
  // Goes through all devices, not just the current one, because a texture can be the target on one
  // context and twinned on another; a pointer left behind would dangle.
  for (auto& entry : Devices()) {
    if (entry.device->_target == texture) entry.device->_target = nullptr;
    entry.device->RemoveTwinned(texture);
  }
}

void GraphicsDevice::SetDefaultFramebuffer(std::uint32_t framebuffer, int width, int height) {
  // Binds nothing: the new framebuffer and size apply the next time the default target is bound.
  _defaultFramebuffer = framebuffer;
  _defaultWidth = width;
  _defaultHeight = height;
}

std::uint32_t GraphicsDevice::CompileProgram(std::string_view source, std::string& error) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, source, error);
  // The fragment stage is skipped once the vertex stage has failed, so `error` then holds the
  // vertex log alone.
  GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, source, error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Fixed attribute slots shared by every mesh shader.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_normal");
  glBindAttribLocation(program, 2, "a_uv");
  glBindAttribLocation(program, 3, "a_color");
  // Attribute locations take effect at link time, so the bindings above have to come first. Their
  // numbers match the order in which DrawMesh lays out a vertex.
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away with the program, so both the
  // success and the failure path are covered.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    error += "link: " + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

std::uint32_t GraphicsDevice::GetWhiteTexture() {
  if (!_white) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = MakeTexture(1, 1, white, false);
  }
  return _white;
}

std::uint32_t GraphicsDevice::GetBlackTexture() {
  if (!_black) {
    const std::uint8_t black[4] = {0, 0, 0, 255};
    _black = MakeTexture(1, 1, black, false);
  }
  return _black;
}

std::uint32_t GraphicsDevice::GetBlitProgram() {
  return BuiltIn(_blit, builtin::kBlitSource);
}
std::uint32_t GraphicsDevice::GetOverlayProgram() {
  return BuiltIn(_overlay, builtin::kOverlaySource);
}
std::uint32_t GraphicsDevice::GetOverlayColorProgram() {
  return BuiltIn(_overlayColor, builtin::kOverlayColorSource);
}
std::uint32_t GraphicsDevice::GetOverlayFlatColorProgram() {
  // Returns early so the joined source string is built only while there is no program yet.
  if (_overlayFlatColor) return _overlayFlatColor;
  const std::string source = std::string(builtin::kFlatColorDefine) + builtin::kOverlayColorSource;
  return BuiltIn(_overlayFlatColor, source.c_str());
}
std::uint32_t GraphicsDevice::GetErrorProgram() {
  return BuiltIn(_error, builtin::kErrorSource);
}
std::uint32_t GraphicsDevice::GetReadbackCopyProgram() {
  // The uniform is looked up once, right after a successful build. Until then the location is -1,
  // which glUniform calls ignore.
  if (!_readbackCopy && BuiltIn(_readbackCopy, builtin::kReadbackCopySource))
    _readbackCopyOffset = glGetUniformLocation(_readbackCopy, "u_Offset");
  return _readbackCopy;
}

void GraphicsDevice::BindEmptyVertexArray() {
  // A core profile refuses to draw with no vertex array bound, even when the shader reads no
  // attributes.
  if (!_emptyVao) glGenVertexArrays(1, &_emptyVao);
  glBindVertexArray(_emptyVao);
}

void GraphicsDevice::DrawTexelCopy(std::uint32_t source, const TexelRect& region) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  // The triangle covers the whole target and the scissor cuts it down to the region: x 2 to 6 and
  // y 3 to 5 become a box of 4 by 2 at (2, 3). The caller must pass an ordered region, as sizes
  // are not clamped here.
  glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
  glUseProgram(GetReadbackCopyProgram());
  glUniform2i(_readbackCopyOffset, 0, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  BindEmptyVertexArray();
  CountDrawCall();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
}

// Prepares buffers for the share group, a vertex array for this context and fresh data for the
// mesh version, each only when lacking, and then draws. The cache lives in the mesh, so a mesh
// drawn alternately in two groups is rebuilt at each change.
void GraphicsDevice::DrawMesh(const Mesh& mesh, int subMeshIndex) {
  if (mesh.positions.empty()) return;
  MeshGpuCache& gpu = mesh._gpu;
  if (gpu.group != _group) {
    gpu.Free();
    gpu.group = _group;
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  if (const GLuint array = gpu.VertexArrayOn(_context)) {
    glBindVertexArray(array);
  } else {
    GLuint made = 0;
    glGenVertexArrays(1, &made);
    gpu.AddVertexArray(_context, made);
    glBindVertexArray(made);
    // Both buffers are bound while the new vertex array is: it stores the index buffer binding,
    // and each attribute pointer captures the vertex buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // A vertex is 12 floats or 48 bytes, with position at byte 0, normal at 12, uv at 24 and
    // colour at 32. The packing loop below must keep this order.
    constexpr GLsizei kStride = 12 * sizeof(float);
    const GLint sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offset));
      offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
  }
  // Data is sent only when the version differs, so a change to the mesh's arrays shows up only if
  // its version changes too.
  if (gpu.version != mesh.GetVersion()) {
    const std::size_t count = mesh.positions.size();
    // Interleaved into a buffer the device keeps, so re-uploading a changing mesh
    // (trails, particles) allocates nothing once it has grown.
    std::vector<float>& data = _upload;
    data.resize(count * 12);
    for (std::size_t i = 0; i < count; ++i) {
      float* v = &data[i * 12];
      const vec3 p = mesh.positions[i];
      // Missing attributes get defaults per vertex: normal up, uv zero, colour white. Arrays
      // shorter than the positions are therefore allowed.
      const vec3 n = i < mesh.normals.size() ? mesh.normals[i] : vec3(0.0f, 1.0f, 0.0f);
      const vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0.0f);
      const vec4 c = i < mesh.colors.size() ? mesh.colors[i] : vec4(1.0f);
      const float values[12] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.x, c.y, c.z, c.w};
      std::copy(values, values + 12, v);
    }
    const std::size_t vertexBytes = data.size() * sizeof(float);
    // The vertex buffer binding is not part of the vertex array and has to be made again, while
    // the index buffer is already bound through it. New storage keeps the buffer's name, so
    // existing vertex arrays stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    UploadBuffer(GL_ARRAY_BUFFER, gpu.vertexBytes, data.data(), vertexBytes);
    const std::size_t indexBytes = mesh.indices.size() * sizeof(std::uint32_t);
    UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBytes, mesh.indices.data(), indexBytes);
    gpu.version = mesh.GetVersion();
  }
  // A mesh without indices is drawn whole as a triangle list, and subMeshIndex is ignored.
  if (mesh.indices.empty()) {
    CountDrawCall();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.positions.size()));
    return;
  }
  if (subMeshIndex < 0 || subMeshIndex >= mesh.SubMeshCount()) return;
  const SubMesh sub = mesh.GetSubMesh(subMeshIndex);
  // Clamps the range to the indices that exist: start 90 and count 30 with 100 indices draw 10,
  // read from byte offset 360.
  const std::uint32_t end =
      std::min<std::uint32_t>(sub.indexStart + sub.indexCount, static_cast<std::uint32_t>(mesh.indices.size()));
  if (end <= sub.indexStart) return;
  CountDrawCall();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - sub.indexStart), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(std::uint32_t)));
}

void GraphicsDevice::AddPendingReadback(const std::shared_ptr<ReadbackState>& state) {
  // The list holds weak pointers, so waiting here does not keep an abandoned read-back alive.
  _pending.push_back(state);
}

void GraphicsDevice::PollReadbacks() {
  // Newest first: fences signal in the order they were queued, so once a later one
  // has signalled every earlier one has too, and answers never overtake each other
  // (looked at oldest first, a later fence could signal while the loop is past an
  // earlier one). No finished request is held back, so the pool keeps few states.
  for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
    if (auto state = it->lock()) state->Poll();
  // Removal waits until the walk is over, since erasing inside it would invalidate the iterators.
  // Expired entries go together with finished ones.
  std::erase_if(_pending, [](const std::weak_ptr<ReadbackState>& weak) {
    auto state = weak.lock();
    return !state || state->done;
  });
}

}  // namespace engine
