#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

// Sets the render queue of shared materials when created, then removes itself (its object stays).
// The materials are shared, so the order holds for every renderer that uses them.
class RenderQueueSorter final : public engine::Behaviour {
 public:
  struct QueueGroup {
    std::int32_t queue = 0;
    std::vector<engine::Ref<engine::Material>> materials;
  };

  std::vector<QueueGroup> queueGroups;
  // Nothing sets it; while set the sorter leaves the queues alone.
  static inline bool queuesSet = false;

  void Awake() override;
};

void RegisterRenderQueueSorterClass();

}  // namespace game
