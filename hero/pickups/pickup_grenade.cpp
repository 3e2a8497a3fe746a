/*
 * Swaps the hero's gun for a grenade on collection. Its three hero components are found at
 * post-load; PickedUp uses two of them to decide whether to go ahead, and PickedUpSpecific makes
 * the swap.
 */
#include "hero/pickups/pickup_grenade.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "hero/weapons/player_shooting.h"
#include "hero/weapons/players_grenade.h"

namespace game {

void PickupGrenade::OnPostLoadSpecific() {
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
    playerShooting = hero->GetComponent<PlayerShooting>();
    playersGrenade = hero->GetComponent<PlayersGrenade>();
    playerMovement = hero->GetComponent<PlayerMovement>();
  }
  PickupItem::OnPostLoadSpecific();
}

// Only the form without arguments is guarded. Shots and the auto pickup countdown come through
// here, while the screen edge calls the two-effect form directly.
void PickupGrenade::PickedUp() {
  const PlayerMovement* movement = Live(playerMovement);
  const PlayersGrenade* grenade = Live(playersGrenade);
  // A refused attempt changes nothing, so the pickup can be tried again. A missing movement
  // component refuses too, a missing grenade component does not.
  if (!movement || movement->State() != MovementState::Cover) return;
  if (grenade && grenade->IsHoldingGrenade()) return;
  PickupItem::PickedUp();
}

void PickupGrenade::PickedUpSpecific(engine::GameObject* /*effect1Instance*/, engine::GameObject* /*effect2Instance*/) {
  PlayerShooting* shooting = Live(playerShooting);
  PlayersGrenade* grenade = Live(playersGrenade);
  // The gun is disabled and hidden before the grenade is spawned.
  if (shooting) shooting->SetEnabled(false);
  if (grenade) grenade->SetEnabled(true);
  if (shooting) shooting->HideGun();
  if (grenade) grenade->SpawnGrenade();
}

void RegisterPickupGrenadeClass() {
  using P = PickupGrenade;
  engine::ClassDB::Class<P, PickupItem>("PickupGrenade")
      .Field("playerShooting", &P::playerShooting)
      .Field("playersGrenade", &P::playersGrenade)
      .Field("playerMovement", &P::playerMovement);
}

}  // namespace game
