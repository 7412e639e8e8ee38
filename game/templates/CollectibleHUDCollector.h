#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/templates/CameraProjector.h"
#include "game/templates/ScoreGroupUIController.h"
#include "game/templates/ScoreType.h"

// On a collectable 3D object: when collected, the object stops taking part in
// physics, becomes a child of the camera and flies in 0.5 s into the HUD icon of its
// resource type (shrinking or growing to its arrival scale), then is destroyed.
// Because it rides on the camera, the flight ends on the icon even while the
// camera moves. Counting belongs to the game; the finish event says when to count.
class CollectibleHUDCollector : public engine::Component {
 public:
  // Raised once when the flight has finished, just before the object is destroyed.
  engine::Event<> CollectedFinishedEvent;
  // The resource the object gives.
  ScoreType type = ScoreType::Coin;

  void SetCollider(engine::Ref<engine::Collider> collider) { _collider = collider; }
  // Local scale on arrival at the icon.
  void SetNewScale(engine::vec3 newScale) { _newScale = newScale; }

  // Starts the flight. Only the first call counts. Without a camera projector there
  // is nowhere to fly: the object finishes (event, destruction) at once.
  void Collect();
  bool IsCollected() const { return _collected; }

  void Start() override;

 private:
  // The icon's screen position, pixels from the bottom-left.
  engine::vec3 IconScreenPosition() const;
  void Finish();

  engine::Ref<engine::Collider> _collider;
  engine::vec3 _newScale{0.2f};
  engine::Ref<CameraProjector> _cameraProjector;
  engine::Ref<ScoreGroupUIController> _scoreGroupUIController;
  bool _collected = false;
  bool _finished = false;
};
