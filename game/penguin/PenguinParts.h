#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "game/input/AbstractInputController.h"
#include "game/input/SlideControl.h"
#include "game/paint/IsOnIceDetector.h"
#include "game/paint/TrailPainter.h"
#include "game/penguin/Jumper.h"
#include "game/penguin/PenguinAnimationController.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/RigidbodyKeepUpRight.h"
#include "game/penguin/Suspension.h"

// Handles to the objects and components of one built penguin, for the scene that
// places it and adds what the race needs on top (its character, name label, ...).
struct PenguinParts {
  // Root object: rigid body and the physics-step components.
  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::RigidBody> body;
  // The collider sits on a child object tagged "Player" or "Bot".
  engine::Ref<engine::Collider> collider;
  engine::Ref<AbstractInputController> input;
  engine::Ref<SlideControl> slideControl;
  engine::Ref<PenguinMovementController> movement;
  engine::Ref<Suspension> suspension;
  engine::Ref<RigidbodyKeepUpRight> keepUpRight;
  engine::Ref<Jumper> jumper;
  engine::Ref<IsOnIceDetector> onIceDetector;
  engine::Ref<TrailPainter> painter;
  // Model: the view spun by stuns, the animated model object, its twirling child and the name holder.
  engine::Ref<engine::SceneObject> view;
  engine::Ref<engine::SceneObject> model;
  engine::Ref<engine::SceneObject> child;
  engine::Ref<engine::SceneObject> nameHolder;
  // The name shown above the penguin (on a child of the name holder).
  engine::Ref<engine::TextLabel3D> nameLabel;
  engine::Ref<PenguinAnimationController> animation;
  engine::Ref<engine::Animator> animator;
  // Suspension ray origin and the visual that follows the ground.
  engine::Ref<engine::SceneObject> wheel;
  engine::Ref<engine::SceneObject> wheelView;
};
