/*
 * Keeps behaviours and their ranks in two parallel vectors, in ascending rank order. Join appends
 * or merges, and Remove finds its place by binary search on the ranks. While a walk runs, a
 * removal only nulls the entry, so indexes hold still until Compact squeezes the nulls out.
 */
#include "engine/core/hook_list.h"

#include <algorithm>

namespace engine {

void HookList::Join(std::span<Behaviour* const> sorted) {
  if (sorted.empty()) return;
  // The usual case: the newcomers rank after everything listed.
  if (ranks_.empty() || ranks_.back() < sorted.front()->hookRank()) {
    for (Behaviour* b : sorted) {
      items_.push_back(b);
      ranks_.push_back(b->hookRank());
    }
    return;
  }
  mergedItems_.clear();
  mergedRanks_.clear();
  std::size_t i = 0;
  for (Behaviour* b : sorted) {
    const HookRank rank = b->hookRank();
    for (; i < items_.size() && ranks_[i] < rank; ++i) {
      mergedItems_.push_back(items_[i]);
      mergedRanks_.push_back(ranks_[i]);
    }
    mergedItems_.push_back(b);
    mergedRanks_.push_back(rank);
  }
  // With ranks 1, 4, 9 listed and 3, 5 joining, the loop yields 1, 3, 4, 5 and this adds the 9.
  mergedItems_.insert(mergedItems_.end(), items_.begin() + static_cast<std::ptrdiff_t>(i), items_.end());
  mergedRanks_.insert(mergedRanks_.end(), ranks_.begin() + static_cast<std::ptrdiff_t>(i), ranks_.end());
  items_.swap(mergedItems_);
  ranks_.swap(mergedRanks_);
}

void HookList::Remove(const Behaviour& behaviour) {
  const auto at = std::lower_bound(ranks_.begin(), ranks_.end(), behaviour.hookRank());
  const auto i = static_cast<std::size_t>(at - ranks_.begin());
  if (i >= items_.size() || items_[i] != &behaviour) return;
  if (walking_ > 0) {
    // The rank stays behind, so later binary searches still work across the hole.
    items_[i] = nullptr;
    holes_ = true;
    return;
  }
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  ranks_.erase(at);
}

}  // namespace engine
