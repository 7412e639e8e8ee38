/*
 * Turns glTF bytes, JSON or binary, into a Model and reports failure as a short text instead of an
 * exception. Load reads the file and hands its bytes to Parse; Parse lets tinygltf decode them and
 * GltfModelReader convert the result. Buffers named inside the file are fetched through callbacks
 * that share one FileScope, which limits them to the model's folder. When any step fails, Load
 * logs the text and returns a fallback model.
 */
#include "engine/render/ModelLoader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/detail/GltfModelReader.h"

namespace engine {
namespace {

// What the file callbacks may reach: the model's folder and below.
struct FileScope {
  // Made canonical by Parse where possible, since IsInside compares it with canonical file paths
  // part by part.
  std::filesystem::path folder;
};

// Resolves links and ".." first, then looks at the path relative to the folder. With folder /m/a,
// the file /m/a/../b/x.bin resolves to /m/b/x.bin, which is "../b/x.bin" from the folder and is
// refused. An empty relative path means the two have no common root.
bool IsInside(const std::filesystem::path& file, const FileScope& scope) {
  std::error_code ec;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const std::filesystem::path relative = resolved.lexically_relative(scope.folder);
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

bool ReadBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = ec || !std::filesystem::exists(path, ec) ? "no such file" : "not a regular file";
    return false;
  }
  // The size is checked before the buffer is resized, so an oversized file costs no memory.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > ModelLoader::kMaxFileBytes) {
    error = ec ? ec.message() : "file larger than " + std::to_string(ModelLoader::kMaxFileBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

bool FileExists(const std::string& path, void* user) {
  std::error_code ec;
  return IsInside(path, *static_cast<FileScope*>(user)) && std::filesystem::is_regular_file(path, ec);
}

// Paths are taken as written: no shell-style expansion of ~ or variables.
std::string ExpandFilePath(const std::string& path, void*) {
  return path;
}

// Appends the reason to the parser's error text with the bare file name, not the full path. A
// buffer file is held to the same size limit as the model file.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* user) {
  std::string reason;
  if (!IsInside(path, *static_cast<FileScope*>(user)))
    reason = "outside the model's folder";
  else if (ReadBytes(path, *out, reason))
    return true;
  if (error) *error += "'" + std::filesystem::path(path).filename().string() + "': " + reason;
  return false;
}

bool WriteWholeFile(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  if (error) *error = "models are not written while loading";
  return false;
}

// Textures are not drawn, so image files are accepted without being decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// A .glb file starts with these four bytes. Shorter input counts as JSON and is left to that
// parser to reject.
bool IsBinary(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

// The first line of a parser message: the rest repeats it or lists warnings.
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text.empty() ? "not a glTF 2.0 file" : text;
}

}  // namespace

std::shared_ptr<Model> ModelLoader::Parse(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder,
                                          std::string& error) {
  if (bytes.size() > kMaxFileBytes) {
    error = "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return nullptr;
  }
  std::error_code ec;
  // The parser keeps a pointer to this object for its callbacks, so it must live until parsing is
  // done.
  FileScope scope{std::filesystem::weakly_canonical(folder, ec)};
  if (ec) scope.folder = folder;
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &scope});
  parser.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model gltf;
  std::string parseError, warning;
  bool parsed = false;
  // Exceptions from the parser become an ordinary parse error, so the caller has one kind of
  // failure to handle.
  try {
    const std::string base = scope.folder.string();
    if (IsBinary(bytes)) {
      parsed = parser.LoadBinaryFromMemory(&gltf, &parseError, &warning, bytes.data(),
                                           static_cast<unsigned int>(bytes.size()), base);
    } else {
      parsed = parser.LoadASCIIFromString(&gltf, &parseError, &warning, reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size()), base);
    }
  } catch (const std::exception& e) {
    parseError = e.what();
    parsed = false;
  }
  if (!parsed) {
    error = FirstLine(parseError);
    return nullptr;
  }
  // Accepts any 2.x version, such as "2.0" or "2.1", by its first character; the empty check must
  // come first.
  if (gltf.asset.version.empty() || gltf.asset.version[0] != '2') {
    error = "asset.version is '" + gltf.asset.version + "', not 2.x";
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  if (!GltfModelReader::Read(gltf, *model, error)) return nullptr;
  return model;
}

std::shared_ptr<Model> ModelLoader::Load(const ContentRoot& content, const std::string& path, Log& log,
                                         std::shared_ptr<Model> fallback) {
  const std::filesystem::path file = content.Resolve(path);
  std::vector<unsigned char> bytes;
  std::string error;
  std::shared_ptr<Model> model;
  // If reading fails, Parse is skipped and `error` keeps the reason from ReadBytes.
  if (ReadBytes(file, bytes, error)) model = Parse(bytes, file.parent_path(), error);
  if (model) {
    model->source = path;
    return model;
  }
  log.Error("Model '" + path + "': " + error);
  if (!fallback) fallback = Model::Fallback();
  // Changes the caller's own object, not a copy: a fallback shared between several failed loads
  // carries the path of the latest one.
  fallback->isFallback = true;
  fallback->source = path;
  return fallback;
}

}  // namespace engine
