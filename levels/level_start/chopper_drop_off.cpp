#include "levels/level_start/chopper_drop_off.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/movement/player_movement.h"
#include "levels/level_messages.h"

namespace game {

void ChopperDropOff::HandOver() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  if (PlayerMovement* movement = hero ? hero->GetComponent<PlayerMovement>() : nullptr)
    movement->ChangeState(MovementState::Run);
}

void ChopperDropOff::InstantDropOff() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  if (!hero) return;
  hero->SendMessage(engine::Name(level_messages::kOnRespawn), engine::Value(false));
  hero->SendMessage(engine::Name(level_messages::kOnRespawnLate), engine::Value(false));
}

void RegisterChopperDropOffClass() {
  engine::ClassDB::Class<ChopperDropOff, engine::Behaviour>("ChopperDropOff")
      .Method("HandOver", &ChopperDropOff::HandOver)
      .Method("InstantDropOff", &ChopperDropOff::InstantDropOff);
}

}  // namespace game
