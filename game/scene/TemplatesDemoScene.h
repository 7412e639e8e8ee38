#pragma once

#include "engine/core/Object.h"

namespace engine {
class Scene;
class Camera;
class RigidBody;
}  // namespace engine
class JoystickControl;
class TemplatesDemoDirector;

// A small field for trying the template components out: a character driven by the
// floating joystick (drag anywhere) and chased by the third-person camera rig,
// coins that fly into the HUD's coin counter when walked into, a tooltip that
// types a greeting, a mood bubble over the character, and crates that shake the
// camera (and send a wave around themselves) when bumped. With the scripted finger
// a built-in finger plays it.
class TemplatesDemoScene {
 public:
  struct Options {
    // Adds the scripted finger (for headless runs).
    bool scriptedPointer = false;
  };

  // What was built, for tests and the app.
  struct Built {
    engine::Ref<engine::RigidBody> character;
    engine::Ref<engine::Camera> camera;
    engine::Ref<JoystickControl> joystick;
    engine::Ref<TemplatesDemoDirector> director;
    int coinCount = 0;
  };

  // Builds the scene into `scene`; its creation steps run when the build is done
  // (or when the scene starts).
  static Built Build(engine::Scene& scene, const Options& options);
  static Built Build(engine::Scene& scene) { return Build(scene, Options{}); }
};
