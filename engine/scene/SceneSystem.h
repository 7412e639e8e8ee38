#pragma once

namespace engine {

class Scene;

// A service that belongs to one scene and takes part in the frame loop (physics
// world, tweens, renderer, UI). Each hook is called on every system, in the order
// the systems were created.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : _scene(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  Scene& GetScene() const { return _scene; }

  // Step 2, first thing after the pointer state of the frame is known: a layer over
  // the game (the developer panel) may take the pointer for the frame.
  virtual void ClaimInput() {}
  // Step 2, after the pointer state of the frame is known (UI hit testing).
  virtual void AfterInput() {}
  // Step 4, after the physics-step callbacks of one fixed step (physics-clock tweens).
  virtual void AfterPhysicsCallbacks(float /*fixedDeltaTime*/) {}
  // Step 4, the world advances one fixed step.
  virtual void AdvancePhysics(float /*fixedDeltaTime*/) {}
  // Step 4, contact and trigger callbacks of the step just taken.
  virtual void DeliverPhysicsEvents() {}
  // Step 8, frame-clock tweens and delayed calls.
  virtual void FrameClock() {}
  // Step 10, cameras.
  virtual void Render() {}
  // Step 10, the screen-space overlay after every camera.
  virtual void RenderOverlay() {}
  // Step 10, after every system's overlay: submit what was queued for the frame.
  virtual void Present() {}
  // Step 10, after every system's Present: what is drawn over everything (the developer panel).
  virtual void AfterPresent() {}
  // Step 11, after deferred destructions.
  virtual void EndOfFrame() {}

 private:
  Scene& _scene;
};

}  // namespace engine
