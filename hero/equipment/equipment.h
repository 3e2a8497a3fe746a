#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace game {

class StoreItem;

// An equippable store item's piece (a gun, a helmet or a kevlar set) and the run's equipped item
// of each slot. Equipping loads the piece's template by name, takes the slot, tells the hero
// through the change event and releases the item that held the slot before; a default item keeps
// an empty slot filled while the store restores the saved equipment.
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
  // Taken from the item's store entry in the first frame.
  std::string analyticsEventDetailString;

  [[nodiscard]] engine::GameObject* EquipmentTemplate() const { return equipmentTemplate.Get(); }
  [[nodiscard]] bool FreeArmour() const { return freeArmour; }
  [[nodiscard]] const std::string& GetAnalyticsEventDetailString() const { return analyticsEventDetailString; }

  // Makes this item the equipped one of its slot; `setFromLoad` when the store restores its save.
  void Equip(bool setFromLoad);
  void Dequip(bool setFromLoad);
  [[nodiscard]] bool IsEquipped() const;

  // The equipped item of each slot, for the whole run; an entry whose item is gone counts as empty.
  [[nodiscard]] static std::map<EquipmentType, engine::Ref<Equipment>>& equippedTemplate();
  // Raised with the newly equipped item.
  [[nodiscard]] static engine::StaticEvent<Equipment*>& onEquippedTemplateChanged();
  [[nodiscard]] static Equipment* GetEquippedEquipment(EquipmentType type);
  [[nodiscard]] static engine::GameObject* GetEquippedTemplate(EquipmentType type);
  static void SendEquippedChangedMessage(Equipment* equipment);

  // The store item's messages.
  void OnStoreItemPurchased(StoreItem* item);
  void OnStoreItemSelected(StoreItem* item);
  void OnStoreItemTrialStarted(StoreItem* item);
  void OnStoreItemGifted(StoreItem* item);

  void Start() override;
};

void RegisterEquipmentClass();

}  // namespace game
