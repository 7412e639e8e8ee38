#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/SceneSystem.h"

struct ImGuiContext;

namespace engine {

class DebugUiRenderer;

// The developer layer of a scene (scene.GetSystem<DebugUi>()): Dear ImGui windows
// drawn over everything else, fed by the scene's pointer. F1 opens and closes it;
// it starts closed and then costs nothing.
//
// While open, a press on one of its windows belongs to it until its release, and
// the game does not see that press (Input::SetPointerCaptured); a press the game
// already holds stays the game's.
//
// Widgets are immediate: call them every frame between the input step and the
// render step (a component's Update); each returns whether it was used this
// frame. While closed they draw nothing and return false.
class DebugUi : public SceneSystem {
 public:
  explicit DebugUi(Scene& scene);
  ~DebugUi() override;

  bool IsOpen() const { return _open; }
  // Opening takes effect from the next frame's input step.
  void SetOpen(bool open) { _open = open; }
  void Toggle() { _open = !_open; }
  // True while a window of the layer has the pointer this frame.
  bool HasPointer() const { return _hasPointer; }

  // A window (moved, sized and closed by hand; placed at `position` with `size`,
  // pixels from the top-left, the first time) whose contents `body` adds. Closing
  // it closes the layer.
  void Window(const char* title, vec2 position, vec2 size, const std::function<void()>& body);
  // A table of `columns` with a header row; `body` adds rows with Row and Cell.
  void Table(const char* id, std::initializer_list<const char*> headers, const std::function<void()>& body);
  void Row();
  void Cell(std::string_view text);

  void Text(std::string_view text);
  bool Button(const char* label);
  // The next widget on the same line as the last one.
  void SameLine();
  void Separator();
  // A section that can be folded; true while its contents show.
  bool Section(const char* label);
  bool Checkbox(const char* label, bool& value);
  bool SliderFloat(const char* label, float& value, float min, float max, const char* format = "%.2f");
  bool InputInt(const char* label, int& value);

  void ClaimInput() override;
  void AfterPresent() override;

 private:
  // Makes this layer's context current for ImGui calls; false outside a frame.
  bool Begin() const;

  ImGuiContext* _context = nullptr;
  std::unique_ptr<DebugUiRenderer> _renderer;
  bool _open = false;
  bool _inFrame = false;
  bool _hasPointer = false;
};

}  // namespace engine
