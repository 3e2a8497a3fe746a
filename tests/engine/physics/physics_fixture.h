/*
 * Gives backend tests a PhysicsBackend of their own and turns its contact events into text. Static
 * and On create colliders and record their names by id; Step and StepUntil advance the backend and
 * use those names to describe what happened. Colliders must be created through these helpers, or
 * registered with Named, to appear by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_backend.h"

namespace engine::physics_test {

inline constexpr float kStep = 0.02f;

// A backend with named colliders, so that tests can read a step's events as short lines such as
// "enter trigger zone/ball" (phase, kind, side 0, side 1).
struct PhysicsFixture : ::testing::Test {
  PhysicsBackend physics;
  // Entries are not erased here, so an event about a collider destroyed meanwhile still prints its
  // name.
  std::unordered_map<ColliderId, std::string> names;

  // Leaves the description's body unset, so the position is in world space; in On it is relative
  // to the body.
  ColliderId Static(const std::string& name, const ColliderShape& shape, glm::vec3 position, bool trigger = false,
                    int layer = 0) {
    ColliderDesc desc;
    desc.shape = shape;
    desc.pose.position = position;
    desc.trigger = trigger;
    desc.layer = layer;
    return Named(name, physics.CreateCollider(desc));
  }

  BodyId Body(glm::vec3 position, bool kinematic = false, bool gravity = false, float mass = 1.0f) {
    BodyDesc desc;
    desc.pose.position = position;
    desc.kinematic = kinematic;
    desc.useGravity = gravity;
    desc.mass = mass;
    return physics.CreateBody(desc);
  }

  ColliderId On(BodyId body, const std::string& name, const ColliderShape& shape, glm::vec3 local = glm::vec3(0.0f),
                bool trigger = false, int layer = 0) {
    ColliderDesc desc;
    desc.shape = shape;
    desc.body = body;
    desc.pose.position = local;
    desc.trigger = trigger;
    desc.layer = layer;
    return Named(name, physics.CreateCollider(desc));
  }

  ColliderId Named(const std::string& name, ColliderId id) {
    names[id] = name;
    return id;
  }

  [[nodiscard]] std::string Describe(const ContactEvent& event) const {
    // Indexed by the phase's numeric value, so the order must match the enum's.
    static constexpr const char* kPhases[] = {"enter", "stay", "exit"};
    const auto nameOf = [this](ColliderId id) {
      const auto found = names.find(id);
      return found != names.end() ? found->second : std::string("?");
    };
    return std::string(kPhases[static_cast<int>(event.phase)]) +
           (event.kind == ContactKind::Trigger ? " trigger " : " collision ") + nameOf(event.colliders[0]) + "/" +
           nameOf(event.colliders[1]);
  }

  // Runs one step and answers its events as lines.
  std::vector<std::string> Step(float dt = kStep) {
    physics.Step(dt);
    std::vector<std::string> lines;
    for (const ContactEvent& event : physics.Events()) lines.push_back(Describe(event));
    return lines;
  }

  // Steps until an event matching the line comes (at most maxSteps); answers the event.
  std::optional<ContactEvent> StepUntil(const std::string& line, int maxSteps) {
    // Events of the steps passed over are dropped, and the match is returned as a copy. A maxSteps
    // of 0 answers nullopt without stepping.
    for (int i = 0; i < maxSteps; ++i) {
      physics.Step(kStep);
      for (const ContactEvent& event : physics.Events()) {
        if (Describe(event) == line) return event;
      }
    }
    return std::nullopt;
  }
};

using Lines = std::vector<std::string>;

}  // namespace engine::physics_test
