#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::detail {

// One collider as a contact saw it in a step.
struct ContactSide {
  ColliderId collider;
  BodyId body;
  std::uint64_t colliderUser = 0;
  std::uint64_t bodyUser = 0;
  std::uint64_t sequence = 0;
};

// Turns the contacts each step observes into enter, stay and exit events by comparing them with
// the previous step's. A pair is its two colliders plus the kind of contact, so a collider that
// turns into a trigger while touching ends its collision and begins a trigger contact.
// Events come enters first, then stays, then exits; inside each phase by the pair's sequence
// numbers (lower, then higher), collisions after triggers of the same pair.
class ContactTracker {
 public:
  void BeginStep();
  // Records contact points between two colliders, given in either order; the points are seen from
  // `first`. A trigger overlap keeps no points, and any number of observations makes one pair.
  void Observe(const ContactSide& first, const ContactSide& second, ContactKind kind,
               std::span<const ContactPointData> points);
  // Builds the step's events. velocityOf(BodyId) answers a body's velocity at the step's start,
  // zero for an unset or destroyed body.
  template <typename VelocityOf>
  void FinishStep(const VelocityOf& velocityOf) {
    BuildEvents();
    for (ContactEvent& event : events_) {
      event.relativeVelocity = velocityOf(event.bodies[1]) - velocityOf(event.bodies[0]);
    }
  }

  [[nodiscard]] std::span<const ContactEvent> Events() const { return events_; }
  [[nodiscard]] std::span<const ContactPointData> Points(const ContactEvent& event) const;

 private:
  struct Observation {
    ContactSide low;
    ContactSide high;
    ContactKind kind = ContactKind::Trigger;
    std::uint32_t order = 0;
    std::uint32_t firstPoint = 0;  // in staged_, seen from `low`
    std::uint32_t pointCount = 0;
  };
  struct Pair {
    ContactSide low;
    ContactSide high;
    ContactKind kind = ContactKind::Trigger;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
  };

  void BuildEvents();
  void GroupObservations();
  void AddEvent(ContactPhase phase, const Pair& pair);
  [[nodiscard]] static bool Before(const Pair& a, const Pair& b);

  std::vector<Observation> observations_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<ContactPointData> staged_;
  std::vector<ContactPointData> points_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::detail
