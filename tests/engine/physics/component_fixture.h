#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/event_log.h"

namespace engine::physics_test {

// Logs the contact hooks it gets as "<label> <hook> <other collider's object>", "null" for a freed
// other collider, and keeps the collisions and the trigger hooks' Refs.
class ContactProbe : public Behaviour {
 public:
  testing_support::EventLog* log = nullptr;
  std::string label;
  std::vector<Collision> collisions;
  std::vector<Ref<Collider>> triggerOthers;

  void OnTriggerEnter(Ref<Collider> other) override { Trigger("TriggerEnter", other); }
  void OnTriggerStay(Ref<Collider> other) override { Trigger("TriggerStay", other); }
  void OnTriggerExit(Ref<Collider> other) override { Trigger("TriggerExit", other); }
  void OnCollisionEnter(const Collision& collision) override { Touch("CollisionEnter", collision); }
  void OnCollisionStay(const Collision& collision) override { Touch("CollisionStay", collision); }
  void OnCollisionExit(const Collision& collision) override { Touch("CollisionExit", collision); }

 private:
  static std::string NameOf(const Collider* other) { return other != nullptr ? other->gameObject()->name() : "null"; }
  void Trigger(const std::string& hook, const Ref<Collider>& other) {
    triggerOthers.push_back(other);
    log->Add(label + " " + hook + " " + NameOf(other.Get()));
  }
  void Touch(const std::string& hook, const Collision& collision) {
    collisions.push_back(collision);
    log->Add(label + " " + hook + " " + NameOf(collision.collider.Get()));
  }
};

// Runs the functions it is given at its FixedUpdate (before that step's simulation) and Update.
class HookRunner : public Behaviour {
 public:
  std::function<void()> onFixedUpdate;
  std::function<void()> onUpdate;
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// A world whose frames last one fixed step (0.02 s), so that each frame runs one physics step.
struct ComponentFixture : ::testing::Test {
  static constexpr float kFrame = 0.02f;

  World world;
  testing_support::EventLog log;

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  // Frames until the log has the line (at most maxFrames); answers whether it came.
  bool FrameUntil(const std::string& line, int maxFrames) {
    for (int i = 0; i < maxFrames && !log.Has(line); ++i) Frame();
    return log.Has(line);
  }

  GameObject* Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* object = world.CreateGameObject(name);
    if (parent != nullptr) object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetPosition(position);
    return object;
  }

  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                   GameObject* parent = nullptr) {
    auto* box = Object(name, position, parent)->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  SphereCollider* Ball(const std::string& name, const Vector3& position, float radius = 0.5f,
                       GameObject* parent = nullptr) {
    auto* ball = Object(name, position, parent)->AddComponent<SphereCollider>();
    ball->radius = radius;
    return ball;
  }

  static Rigidbody* Body(GameObject* object, bool kinematic, bool gravity = true) {
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = gravity;
    return body;
  }

  HookRunner* Runner() { return world.CreateGameObject("runner")->AddComponent<HookRunner>(); }

  ContactProbe* Probe(GameObject* object, const std::string& label) {
    auto* probe = object->AddComponent<ContactProbe>();
    probe->log = &log;
    probe->label = label;
    return probe;
  }

  // Sets every pair of the layer with every layer apart (a layer such as the content's "Disabled").
  static void CollideWithNothing(int layer) {
    for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(layer, other);
  }
};

using Lines = std::vector<std::string>;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::physics_test
