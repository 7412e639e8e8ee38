/*
 * Gives the physics tests a running scene, short builders for boxes and balls, and a component
 * that records collision and trigger entries. Tests build objects, step the scene, then read the
 * records.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// Records the physics callbacks its object receives.
class PhysicsProbe : public Component {
 public:
  // Copies the values out of the callback's argument; the pointers are not owned and hold only
  // while their objects live.
  struct Contact {
    Collider* collider;
    RigidBody* rigidBody;
    SceneObject* sceneObject;
    vec3 impulse;
    int contactCount;
    ContactPoint first;
  };
  std::vector<Contact> contacts;
  std::vector<Collider*> triggers;
  // Optional and not owned. Several probes may share one list, which then shows the order of
  // events across objects.
  std::vector<std::string>* journal = nullptr;

  void OnCollisionEnter(const Collision& c) override {
    contacts.push_back({c.collider, c.rigidBody, c.sceneObject, c.impulse, c.contactCount, c.GetContact(0)});
    if (journal) journal->push_back("contact " + GetName() + " with " + c.collider->GetName());
  }
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(&other);
    if (journal) journal->push_back("trigger " + GetName() + " with " + other.GetName());
  }
};

// A started scene with a physics world and 0.02 s steps; each Step() runs one frame
// holding exactly one physics step.
class PhysicsTest : public ::testing::Test {
 protected:
  // Captured messages can be read back by a test. The step length is set before the scene starts.
  PhysicsTest() {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.GetTimeSettings().fixedDeltaTime = kStep;
    scene.Start();
  }

  PhysicsWorld& World() { return scene.GetSystem<PhysicsWorld>(); }
  // The frame time equals the fixed step, which keeps frames and physics steps one to one.
  void Step(int steps = 1) { scene.StepFrames(steps, kStep); }

  // Has no rigid body, so it stays where it is put; size is the full edge length.
  SceneObject& Box(const std::string& name, vec3 position, vec3 size, int layer = 0) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    object.AddComponent<BoxCollider>().size = size;
    return object;
  }

  // A sphere body of radius 0.5 with a probe.
  RigidBody& Ball(const std::string& name, vec3 position, float mass = 1.0f) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<SphereCollider>();
    object.AddComponent<PhysicsProbe>();
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetMass(mass);
    return body;
  }

  static constexpr float kStep = 0.02f;
  Scene scene;
};

}  // namespace engine::test
