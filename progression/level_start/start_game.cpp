/*
 * Enables the movement component of the object tagged "Player" and calls its Start directly, so
 * its setup has run when StartTheGame returns. Without that object or component it does nothing.
 */
#include "progression/level_start/start_game.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/movement/player_movement.h"

namespace game {

void StartGame::StartTheGame() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  PlayerMovement* movement = hero ? hero->GetComponent<PlayerMovement>() : nullptr;
  if (!movement) return;
  movement->SetEnabled(true);
  movement->Start();
}

void RegisterStartGameClass() {
  engine::ClassDB::Class<StartGame, engine::Behaviour>("StartGame").Method("StartTheGame", &StartGame::StartTheGame);
}

}  // namespace game
