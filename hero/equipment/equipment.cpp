#include "hero/equipment/equipment.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

std::map<Equipment::EquipmentType, engine::Ref<Equipment>> g_equipped;
const engine::ResetOnWorld reset([] { g_equipped.clear(); });

}  // namespace

std::map<Equipment::EquipmentType, engine::Ref<Equipment>>& Equipment::equippedTemplate() { return g_equipped; }

engine::StaticEvent<Equipment*>& Equipment::onEquippedTemplateChanged() {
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
      .Field("freeArmour", &E::freeArmour);
}

}  // namespace game
