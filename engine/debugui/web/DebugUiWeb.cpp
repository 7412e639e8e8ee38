#include "engine/debugui/DebugUi.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/debugui/DebugUiRenderer.h"

// The browser build has no Dear ImGui: the developer layer never opens there, its
// widgets draw nothing and return false, and the pointer always stays the game's.
namespace engine {

DebugUi::DebugUi(Scene& scene) : SceneSystem(scene) {}

DebugUi::~DebugUi() = default;

bool DebugUi::Begin() const {
  return false;
}

void DebugUi::ClaimInput() {
  _context = nullptr;
  _open = false;
  _inFrame = false;
  _hasPointer = false;
}

void DebugUi::AfterPresent() {}

void DebugUi::Window(const char*, vec2, vec2, const std::function<void()>&) {}

void DebugUi::Table(const char*, std::initializer_list<const char*>, const std::function<void()>&) {}

void DebugUi::Row() {}

void DebugUi::Cell(std::string_view) {}

void DebugUi::Text(std::string_view) {}

bool DebugUi::Button(const char*) {
  return false;
}

void DebugUi::SameLine() {}

void DebugUi::Separator() {}

bool DebugUi::Section(const char*) {
  return false;
}

bool DebugUi::Checkbox(const char*, bool&) {
  return false;
}

bool DebugUi::SliderFloat(const char*, float&, float, float, const char*) {
  return false;
}

bool DebugUi::InputInt(const char*, int&) {
  return false;
}

}  // namespace engine
