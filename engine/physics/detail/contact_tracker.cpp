/*
 * Gathers the contacts of a step, groups them into sorted pairs and merges those with the pairs of
 * the step before to produce events. BeginStep must empty the inputs before Observe adds to them,
 * and FinishStep then groups, merges and fills in velocities. Points move from staged_, in arrival
 * order, to points_, in pair order, and events refer to them by index range. previous_ carries the
 * comparison base from one step to the next.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {
namespace {

auto KeyOf(const ContactSide& low, const ContactSide& high, ContactKind kind) {
  return std::make_tuple(low.sequence, high.sequence, kind);
}

}  // namespace

void ContactTracker::BeginStep() {
  observations_.clear();
  staged_.clear();
}

void ContactTracker::Observe(const ContactSide& first, const ContactSide& second, ContactKind kind,
                             std::span<const ContactPointData> points) {
  Observation observation;
  observation.kind = kind;
  observation.order = static_cast<std::uint32_t>(observations_.size());
  // Ordering the sides by sequence gives A-B and B-A the same key, so both end up in one pair.
  const bool flipped = second.sequence < first.sequence;
  observation.low = flipped ? second : first;
  observation.high = flipped ? first : second;
  if (kind == ContactKind::Collision) {
    observation.firstPoint = static_cast<std::uint32_t>(staged_.size());
    observation.pointCount = static_cast<std::uint32_t>(points.size());
    for (ContactPointData point : points) {
      // After a swap the normal has to turn round, since stored points are seen from `low`.
      if (flipped) point.normal = -point.normal;
      staged_.push_back(point);
    }
  }
  observations_.push_back(observation);
}

std::span<const ContactPointData> ContactTracker::Points(const ContactEvent& event) const {
  if (event.firstPoint + event.pointCount > points_.size()) return {};
  return std::span<const ContactPointData>(points_).subspan(event.firstPoint, event.pointCount);
}

bool ContactTracker::Before(const Pair& a, const Pair& b) {
  return KeyOf(a.low, a.high, a.kind) < KeyOf(b.low, b.high, b.kind);
}

void ContactTracker::GroupObservations() {
  // std::sort is not stable, so arrival order is the last key and keeps a pair's points in a
  // repeatable order.
  std::sort(observations_.begin(), observations_.end(), [](const Observation& a, const Observation& b) {
    return std::make_tuple(a.low.sequence, a.high.sequence, a.kind, a.order) <
           std::make_tuple(b.low.sequence, b.high.sequence, b.kind, b.order);
  });
  current_.clear();
  points_.clear();
  for (const Observation& observation : observations_) {
    if (current_.empty() || Before(current_.back(), Pair{observation.low, observation.high, observation.kind})) {
      current_.push_back(
          Pair{observation.low, observation.high, observation.kind, static_cast<std::uint32_t>(points_.size()), 0});
    }
    // Copying in sorted order makes each pair's points contiguous: A-B with 2 points, C-D with 1,
    // then A-B with 1 gives A-B the range 0..2 and C-D index 3.
    const auto staged =
        std::span<const ContactPointData>(staged_).subspan(observation.firstPoint, observation.pointCount);
    points_.insert(points_.end(), staged.begin(), staged.end());
    current_.back().pointCount += observation.pointCount;
  }
}

void ContactTracker::AddEvent(ContactPhase phase, const Pair& pair) {
  ContactEvent event;
  event.phase = phase;
  event.kind = pair.kind;
  event.colliders = {pair.low.collider, pair.high.collider};
  event.bodies = {pair.low.body, pair.high.body};
  event.colliderUsers = {pair.low.colliderUser, pair.high.colliderUser};
  event.bodyUsers = {pair.low.bodyUser, pair.high.bodyUser};
  // An exiting pair comes from previous_, and its range indexes a points_ that has since been
  // rebuilt, so it is not passed on.
  if (phase != ContactPhase::Exit) {
    event.firstPoint = pair.firstPoint;
    event.pointCount = pair.pointCount;
  }
  events_.push_back(event);
}

void ContactTracker::BuildEvents() {
  GroupObservations();
  events_.clear();
  // Both lists are sorted by pair, so a merge walk finds every enter, stay and exit; one walk per
  // phase puts the phases in their order and keeps the pair order inside each.
  for (const ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}) {
    std::size_t was = 0;
    std::size_t is = 0;
    while (was < previous_.size() || is < current_.size()) {
      // With previous {1-2, 1-3} and current {1-3, 2-3}, 1-2 exits, 1-3 stays and 2-3 enters.
      if (is == current_.size() || (was < previous_.size() && Before(previous_[was], current_[is]))) {
        if (phase == ContactPhase::Exit) AddEvent(phase, previous_[was]);
        ++was;
      } else if (was == previous_.size() || Before(current_[is], previous_[was])) {
        if (phase == ContactPhase::Enter) AddEvent(phase, current_[is]);
        ++is;
      } else {
        if (phase == ContactPhase::Stay) AddEvent(phase, current_[is]);
        ++is;
        ++was;
      }
    }
  }
  // The next GroupObservations clears current_, so the old list can be left there.
  previous_.swap(current_);
}

}  // namespace engine::detail
