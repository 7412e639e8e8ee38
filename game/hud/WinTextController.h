#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// Praise text in the 3D scene at the finish: ShowText picks one of the texts at
// random (repeats allowed), shows it and pulses the component's own transform once
// (to 1.3 times its size and back, 1 second; a new show restarts the pulse from
// the rest size). Called from scene bindings.
class WinTextController : public engine::Component {
 public:
  // Pulse: scale reached, seconds each way.
  static constexpr float PulseScale = 1.3f;
  static constexpr float PulseSeconds = 0.5f;

  // The text label, its sorting order and the praise texts (set in the scene).
  void SetText(engine::Ref<engine::TextLabel3D> winText, int orderInLayer, std::vector<std::string> winTexts) {
    _winText = winText;
    _orderInLayer = orderInLayer;
    _winTexts = std::move(winTexts);
  }

  // Gives the text's renderer its sorting order.
  void Awake() override;

  void ShowText();
  void HideText();

 private:
  engine::Ref<engine::TextLabel3D> _winText;
  int _orderInLayer = 0;
  std::vector<std::string> _winTexts;
  engine::vec3 _restScale{1.0f};
  engine::Tween _pulse;
};
