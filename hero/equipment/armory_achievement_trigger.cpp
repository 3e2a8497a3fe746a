/*
 * Listens to the equipment change event and re-evaluates the whole combination each time,
 * whichever slot changed. The slots are read from the equipment's shared state, not from the
 * event's argument, which relies on the slot being updated before the event is raised.
 */
#include "hero/equipment/armory_achievement_trigger.h"

#include "engine/core/class_db.h"
#include "hero/equipment/equipment.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

// An empty requirement passes even with an empty slot; a named one fails there.
bool Meets(Equipment::EquipmentType slot, const std::string& required) {
  if (required.empty()) return true;
  const Equipment* equipped = Equipment::GetEquippedEquipment(slot);
  return equipped && equipped->templateName == required;
}

}  // namespace

void ArmoryAchievementTrigger::Awake() {
  Equipment::onEquippedTemplateChanged().Add(this, &ArmoryAchievementTrigger::OnEquippedTemplateChanged);
}

void ArmoryAchievementTrigger::OnDestroy() {
  // The event is static and outlives this object, so the handler added in Awake has to be taken
  // off.
  Equipment::onEquippedTemplateChanged().Remove(this, &ArmoryAchievementTrigger::OnEquippedTemplateChanged);
}

void ArmoryAchievementTrigger::OnEquippedTemplateChanged(Equipment* /*equipment*/) {
  if (achievementID.empty()) return;
  using T = Equipment::EquipmentType;
  if (Meets(T::Helmet, requiredHelmet) && Meets(T::Kevlar, requiredKevlar) && Meets(T::Weapon, requireWeapon)) {
    InGameAchievementManager::ActivateAchievement(achievementID);
  } else {
    // Also runs when the combination was not met before, so a reset may come repeatedly.
    InGameAchievementManager::ResetAchievement(achievementID);
  }
}

void RegisterArmoryAchievementTriggerClass() {
  using A = ArmoryAchievementTrigger;
  engine::ClassDB::Class<A, engine::Behaviour>("ArmoryAchievementTrigger")
      .Field("requiredHelmet", &A::requiredHelmet)
      .Field("requiredKevlar", &A::requiredKevlar)
      .Field("requireWeapon", &A::requireWeapon)
      .Field("achievementID", &A::achievementID);
}

}  // namespace game
