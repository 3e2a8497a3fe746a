#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include "hero/player/player_kevlar.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// A kevlar set's three looks (no vest, this vest, the robot armour) and the effect spawned when the
// vest comes off.
class EquipmentKevlar final : public engine::Behaviour {
 public:
  engine::Ref<PlayerKevlar> naked;
  engine::Ref<PlayerKevlar> dressed;
  engine::Ref<PlayerKevlar> roboKevlar;
  engine::Ref<engine::GameObject> flyOffEffect;

  // Copies the other set's looks into this set's own looks and takes its effect.
  void Copy(const EquipmentKevlar& other);
};

void RegisterEquipmentKevlarClass();

}  // namespace game
