/*
 * Draws an immediate-mode debug UI with Dear ImGui, in a context of its own. ClaimInput passes
 * screen size, frame time and pointer to ImGui and opens a frame if the UI is open; AfterPresent
 * closes that frame and draws it. Widget calls count only between the two, while _inFrame is true:
 * each goes through Begin, which selects the context, and otherwise does nothing or returns false.
 */
#include "engine/debugui/DebugUi.h"

// The browser build has no Dear ImGui: web/DebugUiWeb.cpp stands in.
#if !defined(__EMSCRIPTEN__)

#include <imgui.h>

#include <filesystem>
#include <system_error>

#include "engine/debugui/DebugUiRenderer.h"
#include "engine/render/Font.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float FontPixels = 15.0f;

}  // namespace

DebugUi::DebugUi(Scene& scene) : SceneSystem(scene), _renderer(std::make_unique<DebugUiRenderer>()) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  // Nothing is written beside the executable: window places last for the run only.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  std::error_code ec;
  const std::filesystem::path font = Font::DefaultPath();
  // The error_code overload reports failure as false instead of throwing, so an unreadable path
  // falls back to ImGui's built-in font.
  if (std::filesystem::is_regular_file(font, ec))
    io.Fonts->AddFontFromFileTTF(font.c_str(), FontPixels);
  else
    io.Fonts->AddFontDefault();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Asking for the pixels makes ImGui build the font atlas; the pointer and size are not used
  // afterwards.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 4.0f;
  style.Colors[ImGuiCol_WindowBg].w = 0.88f;
  ImGui::SetCurrentContext(previous);
}

DebugUi::~DebugUi() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(_context);
  if (_inFrame) ImGui::EndFrame();
  ImGui::DestroyContext(_context);
  // Restoring a context that was just destroyed would leave ImGui with a dangling pointer.
  ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

bool DebugUi::Begin() const {
  if (!_inFrame) return false;
  ImGui::SetCurrentContext(_context);
  return true;
}

void DebugUi::ClaimInput() {
  Input& input = GetScene().GetInput();
  if (input.GetKeyDown(Input::Key::F1)) Toggle();
  _hasPointer = false;
  if (!_open) return;
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  const Screen& screen = GetScene().GetScreen();
  io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const float delta = GetScene().GetTime().unscaledDeltaTime;
  // ImGui needs a positive time step, so a zero-length frame counts as 1/60 s.
  io.DeltaTime = delta > 0.0f ? delta : 1.0f / 60.0f;
  const vec2 pointer = input.GetPointerPosition();
  // ImGui counts y down from the top: on a 720-high screen, pointer y 700 becomes 20.
  io.MousePos = ImVec2(pointer.x, static_cast<float>(screen.height) - pointer.y);
  // A tap that went down and up within one frame shows as held for this frame, so its click counts.
  io.MouseDown[0] = input.GetRawPointer() || input.GetRawPointerDown();
  ImGui::NewFrame();
  _inFrame = true;
  _hasPointer = io.WantCaptureMouse;
  input.SetPointerCaptured(_hasPointer);
}

void DebugUi::AfterPresent() {
  if (!_inFrame) return;
  ImGui::SetCurrentContext(_context);
  // Render also ends the ImGui frame, so it runs even if the UI was closed since ClaimInput; only
  // the drawing is skipped then.
  ImGui::Render();
  _inFrame = false;
  if (_open) _renderer->Draw(*ImGui::GetDrawData());
}

void DebugUi::Window(const char* title, vec2 position, vec2 size, const std::function<void()>& body) {
  if (!Begin()) return;
  ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
  bool keepOpen = true;
  if (ImGui::Begin(title, &keepOpen) && body) body();
  // ImGui wants End after every Begin, even one that returned false for a collapsed window.
  ImGui::End();
  // The close button of one window closes the whole UI.
  if (!keepOpen) _open = false;
}

void DebugUi::Table(const char* id, std::initializer_list<const char*> headers, const std::function<void()>& body) {
  if (!Begin() || headers.size() == 0) return;
  constexpr ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp;
  // Unlike a window, a table is ended only when BeginTable returned true.
  if (!ImGui::BeginTable(id, static_cast<int>(headers.size()), flags)) return;
  for (const char* header : headers) ImGui::TableSetupColumn(header);
  ImGui::TableHeadersRow();
  if (body) body();
  ImGui::EndTable();
}

void DebugUi::Row() {
  if (Begin()) ImGui::TableNextRow();
}

void DebugUi::Cell(std::string_view text) {
  if (!Begin()) return;
  ImGui::TableNextColumn();
  // The end pointer is passed because a string_view need not be zero-terminated.
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void DebugUi::Text(std::string_view text) {
  if (Begin()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool DebugUi::Button(const char* label) {
  return Begin() && ImGui::Button(label);
}

void DebugUi::SameLine() {
  if (Begin()) ImGui::SameLine();
}

void DebugUi::Separator() {
  if (Begin()) ImGui::Separator();
}

bool DebugUi::Section(const char* label) {
  return Begin() && ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen);
}

bool DebugUi::Checkbox(const char* label, bool& value) {
  // ImGui writes into value directly and returns true in the frame the user changes it.
  return Begin() && ImGui::Checkbox(label, &value);
}

bool DebugUi::SliderFloat(const char* label, float& value, float min, float max, const char* format) {
  return Begin() && ImGui::SliderFloat(label, &value, min, max, format);
}

bool DebugUi::InputInt(const char* label, int& value) {
  return Begin() && ImGui::InputInt(label, &value);
}

}  // namespace engine

#endif  // !defined(__EMSCRIPTEN__)
