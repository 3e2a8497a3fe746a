/*
 * Keeps the layer matrix and the ignored pairs, and reports whether each edit changed anything.
 */
#include "engine/physics/detail/collision_filter.h"

namespace engine::detail {

// All bits set: every layer collides with every other and itself.
CollisionFilter::CollisionFilter() { rows_.fill(0xffffffffu); }

bool CollisionFilter::SetLayersCollide(int layerA, int layerB, bool collide) {
  // Layers must be 0 to 31, since they serve as row index and shift.
  if (LayersCollide(layerA, layerB) == collide) return false;
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (collide) {
    // Both rows are written to keep the matrix symmetric: layers 3 and 8 set bit 8 of row 3 and
    // bit 3 of row 8.
    rows_[a] |= 1u << layerB;
    rows_[b] |= 1u << layerA;
  } else {
    rows_[a] &= ~(1u << layerB);
    rows_[b] &= ~(1u << layerA);
  }
  return true;
}

bool CollisionFilter::SetIgnored(std::uint64_t sequenceA, std::uint64_t sequenceB, bool ignored) {
  // MakePair sorts the two numbers, so either argument order finds the same entry.
  const Pair pair = MakePair(sequenceA, sequenceB);
  return ignored ? ignored_.insert(pair).second : ignored_.erase(pair) > 0;
}

bool CollisionFilter::IsIgnored(std::uint64_t sequenceA, std::uint64_t sequenceB) const {
  return ignored_.contains(MakePair(sequenceA, sequenceB));
}

void CollisionFilter::ForgetCollider(std::uint64_t sequence) {
  // Scans the whole set, as the collider may be on either side of a pair.
  std::erase_if(ignored_, [sequence](const Pair& pair) { return pair.low == sequence || pair.high == sequence; });
}

}  // namespace engine::detail
