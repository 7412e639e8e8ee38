#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/storage/ContentRoot.h"

namespace engine {

class Log;

// Which triangle faces a pass discards.
enum class CullMode { Back, Front, Off };
// How a pass mixes its colour with the target.
enum class BlendMode { Off, Alpha, Additive };

// Fixed-function state of one shader pass, from `#pragma` lines in the shader file.
struct ShaderPassState {
  CullMode cull = CullMode::Back;
  BlendMode blend = BlendMode::Off;
  bool zWrite = true;
  bool zTest = true;
};

// A GPU program from one GLSL file in content/shaders holding both stages: the
// vertex stage between `#ifdef VERTEX` and `#endif`, the fragment stage between
// `#ifdef FRAGMENT` and `#endif`. The loader prepends the `#version` line (GL 3.3
// core or GLES 3.0), the stage define and float precision, so the same file runs
// on both. Mesh attributes are a_position, a_normal, a_uv, a_color. Lines
//   #pragma cull back|front|off     #pragma blend off|alpha|additive
//   #pragma zwrite on|off           #pragma ztest on|off
//   #pragma queue N                 #pragma default _Name x [y z w]
//   #pragma cpu NAME
// set the pass state, the draw order (opaque 2000, transparent 3000), values of
// properties that no material sets (else 0, and white for textures) and the CPU
// program that draws like this shader on the CPU graphics device (none: such a
// device draws nothing with it).
// A line `#include "Name.glsl"` is replaced by that file from the shader's own
// folder (see ShaderPreprocessor): shared declarations and functions live in
// Common.glsl and Lighting.glsl. Pragmas of included files count as if written
// at the include; where two set the same thing, the later line wins.
// Compiled on first use while a GL context is current; a shader that fails to
// load or compile draws magenta.
class Shader {
 public:
  Shader(std::string name, std::string source);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // The id of a property name, the same for the whole run. The table is shared by
  // the process (ids must agree between scenes and shaders); reached only here.
  static int PropertyToID(std::string_view name);
  // The name of an id given out by PropertyToID ("" for an unknown id).
  static std::string PropertyName(int id);

  // Loads shaders/<name>.glsl under the content root; the name may hold only letters, digits, '_'
  // and '-', so content cannot point it at other files. A bad name, a missing file,
  // a bad, missing or cyclic include or a compile error (when a context is current)
  // logs an error naming the file (and the line of a failed include), with the
  // compiler's log; the shader is then invalid and draws magenta.
  static std::shared_ptr<Shader> Load(const ContentRoot& content, const std::string& name, Log& log);
  // As Load, from a file path; includes are read from the file's folder.
  static std::shared_ptr<Shader> LoadFile(const std::string& path, Log& log);
  // A shader from source text, its includes read from the content root's shaders/; compiled at
  // once when a context is current, errors to `log`.
  static std::shared_ptr<Shader> FromSource(const ContentRoot& content, const std::string& name,
                                            const std::string& source, Log& log);

  const std::string& GetName() const { return _name; }
  // False when the file could not be read or the program did not compile.
  bool IsValid() const { return _valid; }
  const std::string& GetError() const { return _error; }
  int GetPassCount() const { return 1; }
  const ShaderPassState& GetPassState(int pass) const;
  int GetRenderQueue() const { return _queue; }
  const MaterialPropertyBlock& GetDefaults() const { return _defaults; }
  // The CPU program's name from `#pragma cpu`, empty when none.
  const std::string& GetCpuProgram() const { return _cpuProgram; }

  // Compiles for the current context when needed; false when no program exists.
  // While a CPU graphics device is current: whether the shader has a CPU program.
  bool Compile(Log* log = nullptr);
  // Makes pass `pass` current (program, cull, blend, depth) and uploads every
  // uniform from the first of `layers` that sets it, then the shader's defaults.
  // False (and nothing bound) when the program is missing.
  bool Bind(int pass, std::span<const MaterialPropertyBlock* const> layers);

 private:
  struct Uniform {
    int id;
    int location;
    std::uint32_t type;
    int unit;
  };

  static std::shared_ptr<Shader> Expanded(const std::string& name, const std::string& source,
                                          const std::string& directory, Log& log);
  static std::shared_ptr<Shader> Invalid(const std::string& name, const std::string& error);
  void ParsePragmas();
  void FreeProgram();

  std::string _name;
  std::string _source;
  std::string _error;
  // Names of the included files by source number (from 1), for compiler logs.
  std::vector<std::string> _includedFiles;
  bool _valid = true;
  ShaderPassState _state;
  int _queue = 2000;
  std::string _cpuProgram;
  MaterialPropertyBlock _defaults;
  void* _context = nullptr;
  std::uint32_t _program = 0;
  std::vector<Uniform> _uniforms;
};

}  // namespace engine
