#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Behaviours in hook order, for one pass of the frame loop. A pass walks the list by index; a
// behaviour removed meanwhile leaves a hole, closed once no pass walks the list. The ranks are
// kept beside the behaviours, so a removal finds its place without reading the others.
class HookList {
 public:
  // Adds behaviours given in hook order. Not while a pass walks the list.
  void Join(std::span<Behaviour* const> sorted);
  void Remove(const Behaviour& behaviour);
  // Closes the holes and drops what `drop` answers true for. Not while a pass walks the list.
  template <typename Drop>
  void Compact(Drop&& drop);

  template <typename F>
  void Walk(F&& f) {
    ++walking_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      // Behaviours lie far apart on the heap: ask for one a few places ahead while this one runs.
      if (i + kLookAhead < items_.size() && items_[i + kLookAhead]) __builtin_prefetch(items_[i + kLookAhead]);
      if (Behaviour* b = items_[i]) f(*b);
    }
    --walking_;
  }

  [[nodiscard]] bool walking() const { return walking_ > 0; }
  [[nodiscard]] bool hasHoles() const { return holes_; }
  [[nodiscard]] std::size_t size() const { return items_.size(); }

 private:
  static constexpr std::size_t kLookAhead = 16;
  std::vector<Behaviour*> items_;
  std::vector<HookRank> ranks_;
  // Kept for their capacity: a join in the middle merges through them.
  std::vector<Behaviour*> mergedItems_;
  std::vector<HookRank> mergedRanks_;
  int walking_ = 0;
  bool holes_ = false;
};

template <typename Drop>
void HookList::Compact(Drop&& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i] || drop(*items_[i])) continue;
    items_[kept] = items_[i];
    ranks_[kept] = ranks_[i];
    ++kept;
  }
  items_.resize(kept);
  ranks_.resize(kept);
  holes_ = false;
}

}  // namespace engine
