#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace engine::detail {

// Which collider pairs may touch: the symmetric 32 x 32 layer matrix and the pairs told to ignore
// each other. Colliders are named by their creation sequence numbers, which are never reused.
class CollisionFilter {
 public:
  CollisionFilter();

  // Answers whether the matrix changed.
  bool SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const {
    return (rows_[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
  }

  // Answers whether the set changed.
  bool SetIgnored(std::uint64_t sequenceA, std::uint64_t sequenceB, bool ignored);
  [[nodiscard]] bool IsIgnored(std::uint64_t sequenceA, std::uint64_t sequenceB) const;
  void ForgetCollider(std::uint64_t sequence);

  [[nodiscard]] bool Allows(int layerA, std::uint64_t sequenceA, int layerB, std::uint64_t sequenceB) const {
    return LayersCollide(layerA, layerB) && (ignored_.empty() || !IsIgnored(sequenceA, sequenceB));
  }

 private:
  struct Pair {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  struct PairHash {
    std::size_t operator()(const Pair& pair) const noexcept {
      return std::hash<std::uint64_t>{}(pair.low * 0x9e3779b97f4a7c15ull ^ pair.high);
    }
  };
  [[nodiscard]] static Pair MakePair(std::uint64_t a, std::uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  std::array<std::uint32_t, 32> rows_{};
  std::unordered_set<Pair, PairHash> ignored_;
};

}  // namespace engine::detail
