/*
 * Copies one kevlar set onto another, look by look, writing into the target's existing look
 * objects and leaving its references to them as they are.
 */
#include "hero/equipment/equipment_kevlar.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// A pair with either side missing is skipped, so the target keeps the look it had.
void CopyLook(const engine::Ref<PlayerKevlar>& to, const engine::Ref<PlayerKevlar>& from) {
  PlayerKevlar* target = Live(to);
  const PlayerKevlar* source = Live(from);
  if (target && source) target->Copy(*source);
}

}  // namespace

void EquipmentKevlar::Copy(const EquipmentKevlar& other) {
  CopyLook(naked, other.naked);
  CopyLook(dressed, other.dressed);
  CopyLook(roboKevlar, other.roboKevlar);
  // Taken over even when unset, unlike the looks.
  flyOffEffect = other.flyOffEffect;
}

void RegisterEquipmentKevlarClass() {
  engine::ClassDB::Class<EquipmentKevlar, engine::Behaviour>("EquipmentKevlar")
      .Field("naked", &EquipmentKevlar::naked)
      .Field("dressed", &EquipmentKevlar::dressed)
      .Field("roboKevlar", &EquipmentKevlar::roboKevlar)
      .Field("flyOffEffect", &EquipmentKevlar::flyOffEffect);
}

}  // namespace game
