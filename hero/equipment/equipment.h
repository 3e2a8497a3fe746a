#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace engine {
class GameObject;
}

namespace game {

// An equippable store item's piece (a gun, a helmet or a kevlar set) and the run's equipped item
// of each slot. So far the slots, the equipped-item map and its change event that the hero's
// armour follows; equipping and releasing come with the armory.
class Equipment final : public engine::Behaviour {
 public:
  enum class EquipmentType : std::int32_t { Weapon = 0, Helmet = 1, Kevlar = 2 };

  // Scene data.
  EquipmentType equipementType = EquipmentType::Weapon;
  bool equippedByDefault = false;
  std::string templateName;
  // The piece's template while the item is equipped.
  engine::Ref<engine::GameObject> equipmentTemplate;
  // The item was just bought.
  bool freeArmour = false;

  [[nodiscard]] engine::GameObject* EquipmentTemplate() const { return equipmentTemplate.Get(); }
  [[nodiscard]] bool FreeArmour() const { return freeArmour; }

  // The equipped item of each slot, for the whole run; an entry whose item is gone counts as empty.
  [[nodiscard]] static std::map<EquipmentType, engine::Ref<Equipment>>& equippedTemplate();
  // Raised with the newly equipped item.
  [[nodiscard]] static engine::StaticEvent<Equipment*>& onEquippedTemplateChanged();
  [[nodiscard]] static Equipment* GetEquippedEquipment(EquipmentType type);
  [[nodiscard]] static engine::GameObject* GetEquippedTemplate(EquipmentType type);
  static void SendEquippedChangedMessage(Equipment* equipment);
};

void RegisterEquipmentClass();

}  // namespace game
