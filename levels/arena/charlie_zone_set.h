#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class CharlieZone;

// One group of ordinary enemy zones that an arena enters for the hero at once.
class CharlieZoneSet final : public engine::Behaviour {
 public:
  // The zones on its object and its active descendants, found when it is created.
  std::vector<engine::Ref<CharlieZone>> charlieZoneTrigger;

  // Enters every zone for the collider: "OnCharlieTriggerEnter" up from its object, then the
  // zone's own entry.
  void Spawn(engine::Ref<engine::Collider> otherCollider);
  // Leaves every zone the same way.
  void Deactivate(engine::Ref<engine::Collider> otherCollider);
  // True when no zone is enabled any more; a group without zones is complete at once.
  [[nodiscard]] bool IsComplete() const;
  // Switches every zone off and kills its current set.
  void KillAllCharliesAndDeactivate();

  void Awake() override;
};

void RegisterCharlieZoneSetClass();

}  // namespace game
