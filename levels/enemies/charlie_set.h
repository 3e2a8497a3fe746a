#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "levels/enemies/charlie_animation.h"

namespace engine {
class GameObject;
}

namespace game {

// One set of enemies that a zone switches on and off together.
class CharlieSet final : public engine::Behaviour {
 public:
  // The pop-up cycles on the set's object and its descendants.
  std::vector<engine::Ref<CharlieAnimation>> charlieAnimations;

  // The sets currently switched on, in the order they were switched on; kept across scene loads.
  [[nodiscard]] static std::vector<engine::Ref<CharlieSet>>& activeSets();
  // A new list of the objects of every pop-up cycle of every active set, set by set and in array
  // order, whatever state each enemy is in. Missing entries and sets that are gone are skipped.
  [[nodiscard]] static std::vector<engine::GameObject*> GetActiveCharlies();
};

void RegisterCharlieSetClass();

}  // namespace game
