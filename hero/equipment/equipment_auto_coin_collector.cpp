/*
 * Caches whether one store item is owned, so that readers need not ask the store. The flag stays
 * false until the store data loads or an equip or upgrade message arrives, and holds the answer of
 * the last of these.
 */
#include "hero/equipment/equipment_auto_coin_collector.h"

#include "engine/core/class_db.h"
#include "store/catalogue/store.h"

namespace game {

void EquipmentAutoCoinCollector::Awake() {
  Store::onStoreDataLoaded().Add(this, &EquipmentAutoCoinCollector::OnStoreDataLoaded);
}

void EquipmentAutoCoinCollector::OnDestroy() {
  Store::onStoreDataLoaded().Remove(this, &EquipmentAutoCoinCollector::OnStoreDataLoaded);
}

void EquipmentAutoCoinCollector::Refresh() { autoCollects = Store::GetItemOwned(autoCoinCollectorItemID); }
// Arrives as the message Equipment sends to its own game object when equipped.
void EquipmentAutoCoinCollector::OnEquip() { Refresh(); }
void EquipmentAutoCoinCollector::OnUpgrade() { Refresh(); }
void EquipmentAutoCoinCollector::OnStoreDataLoaded() { Refresh(); }

void RegisterEquipmentAutoCoinCollectorClasses() {
  using C = EquipmentAutoCoinCollector;
  // The two message handlers are registered by name; the store handler is bound directly in Awake.
  engine::ClassDB::Class<C, engine::Behaviour>("EquipmentAutoCoinCollector")
      .Field("autoCoinCollectorItemID", &C::autoCoinCollectorItemID)
      .Method("OnEquip", &C::OnEquip)
      .Method("OnUpgrade", &C::OnUpgrade);
  engine::ClassDB::Class<EquipmentListener, engine::Behaviour>("EquipmentListener")
      .Field("removeME", &EquipmentListener::removeME);
}

}  // namespace game
