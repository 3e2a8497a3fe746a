#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::detail {

// Records addressed by generation-checked handles. A freed slot is reused with a new generation,
// so an old handle never resolves to the new record. Records are found by index from inside the
// backend (Bullet objects carry the index) and by handle from outside.
template <typename Record, typename Tag>
class SlotPool {
 public:
  using Id = PhysicsHandle<Tag>;

  Id Add(Record record) {
    std::uint32_t index = 0;
    if (free_.empty()) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      index = free_.back();
      free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.record = std::move(record);
    slot.live = true;
    return Id{index, slot.generation};
  }

  void Remove(Id id) {
    if (Find(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.record = Record{};
    slot.live = false;
    ++slot.generation;
    free_.push_back(id.index);
  }

  [[nodiscard]] Record* Find(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot.record : nullptr;
  }
  [[nodiscard]] const Record* Find(Id id) const { return const_cast<SlotPool*>(this)->Find(id); }

  // The live record at an index the backend itself holds.
  [[nodiscard]] Record& At(std::uint32_t index) { return slots_[index].record; }
  [[nodiscard]] const Record& At(std::uint32_t index) const { return slots_[index].record; }
  [[nodiscard]] Id IdAt(std::uint32_t index) const { return Id{index, slots_[index].generation}; }

  template <typename Visit>
  void ForEach(const Visit& visit) {
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
      if (slots_[index].live) visit(index, slots_[index].record);
    }
  }

 private:
  struct Slot {
    Record record{};
    std::uint32_t generation = 1;
    bool live = false;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine::detail
