#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Objects destroyed together: when its object is destroyed, so is every listed object still there.
class LinkedDestroy final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> objectsToDestroy;

  void OnDestroy() override;
};

void RegisterLinkedDestroyClass();

}  // namespace game
