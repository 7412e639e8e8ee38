#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Singleton.h"

// The edge-of-screen indicator (scene-unique): while its target is out of the main
// camera's view it sits on a frame at 5 % .. 95 % of the screen, on the target's
// side of the player, turned towards the target, with a fill that cycles every two
// seconds. A target behind the camera counts as out of view (its projection would
// land mirrored inside the screen). Empty target or player: no indicator.
class RadarManager : public Singleton<RadarManager> {
 public:
  // Seconds of one empty-to-full cycle of the fill.
  static constexpr float FillCycleSeconds = 2.0f;
  // Fraction of each screen axis the indicator's frame spans.
  static constexpr float FrameFraction = 0.9f;

  // What the indicator points at and from (set in the scene; either may be empty).
  void SetTarget(engine::Ref<engine::SceneObject> target);
  void SetPlayer(engine::Ref<engine::SceneObject> player);
  // The indicator's parts (set in the scene): every image shown or hidden together,
  // its root, the cycling fill, an extra object switched for the tutorial.
  void SetIndicator(std::vector<engine::Ref<engine::Image>> images, engine::Ref<engine::RectTransform> radarParent,
                    engine::Ref<engine::Image> progress, engine::Ref<engine::SceneObject> progressBarObject = nullptr);

  void Awake() override;
  void Update() override;

  void DisableRadars();
  // Shows the indicator at `radarCenter` (screen pixels) turned to `direction`'s angle.
  void EnableRadar(engine::vec2 radarCenter, engine::vec2 direction);
  void SetProgressBarForTutorialEnabled(bool enabled);

  // The indicator's images are shown.
  bool IsShown() const;
  // The screen-pixel box the indicator is placed on (centre, size).
  engine::vec3 GetScreenBoundsCenter() const { return _screenBoundsCenter; }
  engine::vec3 GetScreenBoundsSize() const { return _screenBoundsSize; }

 private:
  void UpdateScreenBounds();

  engine::Ref<engine::SceneObject> _target;
  engine::Ref<engine::SceneObject> _player;
  std::vector<engine::Ref<engine::Image>> _images;
  engine::Ref<engine::SceneObject> _progressBarObject;
  engine::Ref<engine::RectTransform> _radarParent;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Camera> _mainCamera;
  engine::vec3 _screenBoundsCenter{0.0f};
  engine::vec3 _screenBoundsSize{0.0f};
  // The screen size the bounds were made for; a resized window makes them anew.
  int _boundsWidth = 0;
  int _boundsHeight = 0;
};
