/*
 * Keeps one equipped item per slot in a map shared by all items and moves items in and out of it.
 * Store messages and the default flag lead to Equip(), which loads the template, takes the slot,
 * raises the change event and only then releases the previous holder. Readers go through the
 * static getters, which treat an entry whose item is gone as empty. The order inside Equip()
 * matters, because listeners read the shared map while the event runs.
 */
#include "hero/equipment/equipment.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/resources/resources.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/catalogue/store_item.h"

namespace game {
namespace {

std::map<Equipment::EquipmentType, engine::Ref<Equipment>> g_equipped;
// The map is static, so it is emptied with the world to keep no entries from the previous one.
const engine::ResetOnWorld reset([] { g_equipped.clear(); });

const engine::Name kOnEquip("OnEquip");
const engine::Name kOnDequip("OnDequip");

// Weapon leaves the switch and shares the final return with values outside the enum.
const char* AchievementOf(Equipment::EquipmentType type) {
  switch (type) {
    case Equipment::EquipmentType::Helmet:
      return "helmet";
    case Equipment::EquipmentType::Kevlar:
      return "clothes";
    case Equipment::EquipmentType::Weapon:
      break;
  }
  return "new_gun";
}

// A missing or destroyed item counts as quantity 0, which makes the purchase and selection
// handlers ignore it.
std::int32_t QuantityOf(const StoreItem* item) { return IsLive(item) ? item->GetQuantity() : 0; }

}  // namespace

std::map<Equipment::EquipmentType, engine::Ref<Equipment>>& Equipment::equippedTemplate() { return g_equipped; }

engine::StaticEvent<Equipment*>& Equipment::onEquippedTemplateChanged() {
  // Built on first use, so it exists however early a listener is added.
  static engine::StaticEvent<Equipment*> event;
  return event;
}

Equipment* Equipment::GetEquippedEquipment(EquipmentType type) {
  const auto it = g_equipped.find(type);
  return it == g_equipped.end() ? nullptr : Live(it->second);
}

engine::GameObject* Equipment::GetEquippedTemplate(EquipmentType type) {
  const Equipment* equipment = GetEquippedEquipment(type);
  return equipment ? equipment->equipmentTemplate.Get() : nullptr;
}

void Equipment::SendEquippedChangedMessage(Equipment* equipment) { onEquippedTemplateChanged().Invoke(equipment); }

void Equipment::Start() {
  if (equippedByDefault) {
    // Set before equipping, since listeners can read it during the change event.
    freeArmour = false;
    Equip(true);
  }
  if (const StoreItem* item = GetComponent<StoreItem>(); IsLive(item)) {
    analyticsEventDetailString = item->GetAnalyticsEventDetailString();
  } else {
    engine::Log::Warning("Equipment.Start(): analyticsEventDetailString not properly set. game object: {}",
                         gameObject()->name());
    analyticsEventDetailString = gameObject()->name();
  }
}

void Equipment::Equip(bool setFromLoad) {
  // A template still held is reused; Dequip() clears it, so an item equipped again later loads it
  // anew.
  if (!Live(equipmentTemplate)) {
    equipmentTemplate = engine::Resources::Load<engine::GameObject>(templateName);
    // The slot is still taken; the readers get no template and say so.
    if (!Live(equipmentTemplate))
      engine::Log::Warning("Equipment.Equip(): No template named {} for {}", templateName, gameObject()->name());
  }
  // From here on the item holds its slot like any other, so a later Dequip() releases it instead
  // of treating it as a waiting default.
  equippedByDefault = false;
  // Read before the slot is overwritten; afterwards the old holder could no longer be found.
  Equipment* previous = GetEquippedEquipment(equipementType);
  g_equipped[equipementType] = this;
  // Comes after the template is loaded and the slot is taken, so listeners find the new item with
  // its template.
  SendEquippedChangedMessage(this);
  // An item equipped again must not release itself: Dequip() would clear the template just loaded.
  if (previous && previous != this) previous->Dequip(setFromLoad);
  gameObject()->SendMessage(kOnEquip, engine::Value(this), engine::SendMessageOptions::DontRequireReceiver);
  // Restoring a save is not a new action of the player, so it reports nothing.
  if (!setFromLoad) InGameAchievementManager::ReportAchievement(AchievementOf(equipementType), 1);
}

// Leaves the slot map alone: when Equip() calls this on the old holder, the new one is already
// stored.
void Equipment::Dequip(bool setFromLoad) {
  const bool byDefault = equippedByDefault;
  // Cleared on every path, so the default rule applies at most once.
  equippedByDefault = false;
  if (byDefault && setFromLoad) {
    // A default item keeps an empty slot filled while the saved equipment is restored.
    if (!GetEquippedEquipment(equipementType)) Equip(setFromLoad);
    return;
  }
  gameObject()->SendMessage(kOnDequip, engine::Value(this), engine::SendMessageOptions::DontRequireReceiver);
  equipmentTemplate = nullptr;
}

bool Equipment::IsEquipped() const {
  const auto it = g_equipped.find(equipementType);
  // Until something takes the slot, the default item answers as the equipped one, even before its
  // Start has run.
  if (it == g_equipped.end()) return equippedByDefault;
  return it->second == this;
}

void Equipment::OnStoreItemPurchased(StoreItem* item) {
  if (QuantityOf(item) <= 0) return;
  // Set before Equip(), whose event and message let others read the flag; selecting or trying an
  // item clears it in the same place.
  freeArmour = true;
  Equip(false);
}

void Equipment::OnStoreItemSelected(StoreItem* item) {
  if (QuantityOf(item) <= 0) return;
  freeArmour = false;
  Equip(false);
}

// Unlike a purchase or selection, a trial needs no owned quantity.
void Equipment::OnStoreItemTrialStarted(StoreItem* /*item*/) {
  freeArmour = false;
  Equip(false);
}

void Equipment::OnStoreItemGifted(StoreItem* /*item*/) {}

void RegisterEquipmentClass() {
  using E = Equipment;
  engine::ClassDB::Enum<E::EquipmentType>("Equipment.EquipmentType", {{"Weapon", E::EquipmentType::Weapon},
                                                                      {"Helmet", E::EquipmentType::Helmet},
                                                                      {"Kevlar", E::EquipmentType::Kevlar}});
  engine::ClassDB::Class<E, engine::Behaviour>("Equipment")
      .Field("equipementType", &E::equipementType)
      .Field("equippedByDefault", &E::equippedByDefault)
      .Field("templateName", &E::templateName)
      .Field("equipmentTemplate", &E::equipmentTemplate)
      .Field("freeArmour", &E::freeArmour)
      .Method("Equip", &E::Equip)
      .Method("Dequip", &E::Dequip)
      .Method("OnStoreItemPurchased", &E::OnStoreItemPurchased)
      .Method("OnStoreItemSelected", &E::OnStoreItemSelected)
      .Method("OnStoreItemTrialStarted", &E::OnStoreItemTrialStarted)
      .Method("OnStoreItemGifted", &E::OnStoreItemGifted);
}

}  // namespace game
