#include "engine/render/Shader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderPreprocessor.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

// An id is an index into `names`, and `ids` maps the name back to it. The two must grow together,
// and entries must keep their place because ids are stored elsewhere.
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyTable& Properties() {
  // Process-wide: a property id must mean the same name in every scene and shader.
  static PropertyTable table;
  return table;
}

std::filesystem::path ContentShaders(const ContentRoot& content) {
  return content.Resolve("shaders");
}

bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

Shader::Shader(std::string name, std::string source) : _name(std::move(name)), _source(std::move(source)) {
  ParsePragmas();
}

Shader::~Shader() {
  FreeProgram();
}

// Ids count up from 0 in order of first request: the first name gets 0, the next new one 1, and a
// repeated name gets its old id. They depend on that order, so they are no use outside the running
// process.
int Shader::PropertyToID(std::string_view name) {
  PropertyTable& table = Properties();
  auto it = table.ids.find(std::string(name));
  if (it != table.ids.end()) return it->second;
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  const PropertyTable& table = Properties();
  return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[static_cast<std::size_t>(id)] : "";
}

std::shared_ptr<Shader> Shader::Load(const ContentRoot& content, const std::string& name, Log& log) {
  if (!IsPlainName(name)) {
    log.Error("Shader name \"" + name + "\" is not a plain name; using the error shader");
    return Invalid(name, "bad name");
  }
  return LoadFile((ContentShaders(content) / (name + ".glsl")).string(), log);
}

std::shared_ptr<Shader> Shader::LoadFile(const std::string& path, Log& log) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An open failure shows in `in`. An empty file sets the fail flag on `text` only, so it passes
  // this test and goes on as empty source.
  if (!in) {
    log.Error("Shader file \"" + path + "\" could not be read; using the error shader");
    return Invalid(path, "file not found");
  }
  return Expanded(path, text.str(), std::filesystem::path(path).parent_path().string(), log);
}

std::shared_ptr<Shader> Shader::FromSource(const ContentRoot& content, const std::string& name,
                                           const std::string& source, Log& log) {
  return Expanded(name, source, ContentShaders(content).string(), log);
}

std::shared_ptr<Shader> Shader::Expanded(const std::string& name, const std::string& source,
                                         const std::string& directory, Log& log) {
  ShaderPreprocessor::Result expanded = ShaderPreprocessor::Expand(source, name, directory);
  if (!expanded.ok) {
    log.Error("Shader \"" + name + "\" could not be loaded: " + expanded.error + "; using the error shader");
    return Invalid(name, expanded.error);
  }
  auto shader = std::make_shared<Shader>(name, std::move(expanded.text));
  // Entry 0 is the source itself, so the copy starts at 1; `_includedFiles[0]` is therefore source
  // number 1.
  shader->_includedFiles.assign(expanded.files.begin() + 1, expanded.files.end());
  // The result is not needed: without a context the first Bind compiles, and a compile error has
  // been logged and marks the shader invalid.
  shader->Compile(&log);
  return shader;
}

// The empty source gives default pass state and no property defaults. Clearing `_valid` makes
// Compile and Bind return false without trying GL.
std::shared_ptr<Shader> Shader::Invalid(const std::string& name, const std::string& error) {
  auto shader = std::make_shared<Shader>(name, "");
  shader->_valid = false;
  shader->_error = error;
  return shader;
}

const ShaderPassState& Shader::GetPassState(int) const {
  return _state;
}

void Shader::ParsePragmas() {
  std::istringstream lines(_source);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string hash, key, value;
    words >> hash >> key;
    if (hash != "#pragma") continue;
    if (key == "default") {
      std::string property, first;
      words >> property >> first;
      // Textures: "black" or "white" (the default).
      if (first == "black" || first == "white") {
        // A texture default is stored as the number 0 or 1; Bind reads it back to choose between
        // the black and the white texture.
        _defaults.SetFloat(PropertyToID(property), first == "black" ? 0.0f : 1.0f);
        continue;
      }
      std::istringstream numbers(first + " " + std::string(std::istreambuf_iterator<char>(words), {}));
      // Parsing stops at the first word that is not a number. One number is stored as a float, two
      // or more as a vector whose missing z is 0 and missing w is 1: "1 0.5" becomes (1, 0.5, 0,
      // 1). With no number at all the property gets no default.
      float v[4] = {0, 0, 0, 0};
      int count = 0;
      while (count < 4 && (numbers >> v[count])) ++count;
      if (count == 1)
        _defaults.SetFloat(PropertyToID(property), v[0]);
      else if (count > 1)
        _defaults.SetVector(PropertyToID(property), vec4(v[0], v[1], v[2], count == 4 ? v[3] : 1.0f));
      continue;
    }
    words >> value;
    // A missing or unknown word selects back-face culling or no blending, while depth writing and
    // testing stay on unless the word is exactly "off". A queue that does not start with a number
    // becomes 0.
    if (key == "cull")
      _state.cull = value == "off" ? CullMode::Off : value == "front" ? CullMode::Front : CullMode::Back;
    else if (key == "blend")
      _state.blend = value == "alpha" ? BlendMode::Alpha : value == "additive" ? BlendMode::Additive : BlendMode::Off;
    else if (key == "zwrite")
      _state.zWrite = value != "off";
    else if (key == "ztest")
      _state.zTest = value != "off";
    else if (key == "queue")
      _queue = std::atoi(value.c_str());
    else if (key == "cpu")
      _cpuProgram = value;
  }
}

// With another share group current, or none, the program name is only forgotten: the same number
// there could belong to an unrelated program. The uniform records go too, since their locations
// hold for the old program only.
void Shader::FreeProgram() {
  // Programs belong to the share group: any of its contexts can delete them.
  if (_program && _context == GraphicsDevice::CurrentShareGroup()) glDeleteProgram(_program);
  _program = 0;
  _context = nullptr;
  _uniforms.clear();
}

bool Shader::Compile(Log* log) {
  // On the CPU device the program is the CPU twin named by `#pragma cpu`.
  if (CpuGraphicsDevice::Current()) return _valid && !_cpuProgram.empty();
  void* context = GraphicsDevice::CurrentShareGroup();
  if (!context || !_valid) return false;
  // This group has already been served, so repeated Binds cost only this comparison.
  if (_context == context) return _program != 0;
  FreeProgram();
  // Set after FreeProgram, which compares the old group and then clears the field.
  _context = context;
  std::string error;
  _program = GraphicsDevice::CompileProgram(_source, error);
  if (!_program) {
    // Compiler logs give lines as <source number>:<line>; name the numbers.
    if (!_includedFiles.empty()) {
      // For Main.glsl including Common.glsl the note reads "(source 0 is Main.glsl, 1 is
      // Common.glsl)".
      error += "\n(source 0 is " + std::filesystem::path(_name).filename().string();
      for (std::size_t i = 0; i < _includedFiles.size(); ++i)
        error += ", " + std::to_string(i + 1) + " is " + _includedFiles[i];
      error += ")";
    }
    // This lasts for the life of the object: a later call, even in another share group, returns
    // early instead of compiling and logging again at every draw.
    _valid = false;
    _error = error;
    const std::string message = "Shader \"" + _name + "\" failed to compile; using the error shader:\n" + error;
    if (log) {
      log->Error(message);
    } else {
      // Bind passes no log, so an error first met while drawing is reported through a temporary
      // one.
      Log fallback;
      fallback.Error(message);
    }
    return false;
  }
  GLint count = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use, so this must come before the loop.
  glUseProgram(_program);
  // Samplers get units 0, 1, 2 and so on in the order GL lists them. The pairing is stored in the
  // program once, so Bind only has to put the right texture on each unit.
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    const GLint location = glGetUniformLocation(_program, name);
    // Uniforms inside uniform blocks are active but have no location, so they cannot be set one by
    // one.
    if (location < 0) continue;
    Uniform uniform{PropertyToID(std::string_view(name, static_cast<std::size_t>(length))), location, type, -1};
    if (type == GL_SAMPLER_2D) {
      uniform.unit = unit++;
      glUniform1i(location, uniform.unit);
    }
    _uniforms.push_back(uniform);
  }
  return true;
}

// Sets every piece of state it relies on each time, so nothing left by an earlier draw shows
// through. Layers go from strongest to weakest and may hold null entries, which are skipped.
bool Shader::Bind(int pass, std::span<const MaterialPropertyBlock* const> layers) {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device || !Compile()) return false;
  const ShaderPassState& state = GetPassState(pass);
  glUseProgram(_program);
  // Meshes wind clockwise seen from the front (left-handed world).
  glFrontFace(GL_CW);
  if (state.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  if (state.blend == BlendMode::Off) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha blending weights colour by source alpha but adds source alpha in full, so coverage
    // builds up in the target: 0.5 drawn over 0.5 gives 0.5 + 0.5 x 0.5 = 0.75. Additive blending
    // leaves the target's share whole.
    if (state.blend == BlendMode::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
  // GL also stops depth writes while the test is disabled, so ztest off overrides zwrite on.
  // LEQUAL lets a second draw of the same surface pass at equal depth.
  if (state.zTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }

  for (const Uniform& u : _uniforms) {
    const MaterialPropertyBlock::Value* value = nullptr;
    for (const MaterialPropertyBlock* layer : layers)
      if (layer && (value = layer->Find(u.id))) break;
    if (!value) value = _defaults.Find(u.id);
    if (u.type == GL_SAMPLER_2D) {
      const Texture* texture = nullptr;
      // A block may own its texture or merely point to it; both forms end up as one raw pointer.
      if (value) {
        if (auto* owned = std::get_if<std::shared_ptr<Texture>>(value)) texture = owned->get();
        if (auto* ref = std::get_if<const Texture*>(value)) texture = *ref;
      }
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      const GLuint name = texture ? texture->GetNativeTexture() : 0;
      // Black needs a stored 0 and no texture object. A texture that exists but has no GL name yet
      // falls to white.
      const bool black = !texture && value && std::holds_alternative<float>(*value) && std::get<float>(*value) == 0.0f;
      glBindTexture(GL_TEXTURE_2D, name ? name : black ? device->GetBlackTexture() : device->GetWhiteTexture());
      continue;
    }
    const float* f = nullptr;
    float scalar = 0.0f;
    vec4 vector(0.0f);
    glm::mat4 matrix(1.0f);
    if (value) {
      // Values convert to the type the shader declares: a float 0.5 fills a vector as (0.5, 0.5,
      // 0.5, 0.5), and a vector gives its x to a float or int. An unset value uploads as 0, or as
      // the identity for matrices.
      if (auto* p = std::get_if<float>(value)) {
        scalar = *p;
        vector = vec4(*p);
      } else if (auto* p = std::get_if<vec4>(value)) {
        vector = *p;
        scalar = p->x;
      } else if (auto* p = std::get_if<glm::mat4>(value)) {
        matrix = *p;
      }
    }
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, scalar);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(u.location, vector.x, vector.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u.location, vector.x, vector.y, vector.z);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(u.location, vector.x, vector.y, vector.z, vector.w);
        break;
      case GL_INT:
        glUniform1i(u.location, static_cast<GLint>(scalar));
        break;
      case GL_FLOAT_MAT4:
        f = &matrix[0][0];
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f);
        break;
      case GL_FLOAT_MAT3: {
        // Keeps the upper-left 3 x 3 part, dropping translation.
        const glm::mat3 m3(matrix);
        glUniformMatrix3fv(u.location, 1, GL_FALSE, &m3[0][0]);
        break;
      }
      default:
        break;
    }
  }
  // Leaves unit 0 active, so later code that binds a texture without choosing a unit does not
  // disturb a higher one.
  glActiveTexture(GL_TEXTURE0);
  return true;
}

}  // namespace engine
