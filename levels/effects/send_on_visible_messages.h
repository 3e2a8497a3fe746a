#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Relays its renderer's visibility changes to another object, whose sound, look-at and footstep
// components act on them.
class SendOnVisibleMessages final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> target;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

void RegisterSendOnVisibleMessagesClass();

}  // namespace game
