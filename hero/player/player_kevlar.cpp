/*
 * Copies one set of body looks over another and registers the four looks as fields under their own
 * names.
 */
#include "hero/player/player_kevlar.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace game {

// Overwrites all four looks, so one that is unset in the source becomes unset here too, with no
// merging.
void PlayerKevlar::Copy(const PlayerKevlar& other) {
  kevlarMesh = other.kevlarMesh;
  kevlarWrap = other.kevlarWrap;
  kevlarMaterial = other.kevlarMaterial;
  impactEffect = other.impactEffect;
}

void RegisterPlayerKevlarClass() {
  engine::ClassDB::Class<PlayerKevlar, engine::Behaviour>("PlayerKevlar")
      .Field("kevlarMesh", &PlayerKevlar::kevlarMesh)
      .Field("kevlarWrap", &PlayerKevlar::kevlarWrap)
      .Field("kevlarMaterial", &PlayerKevlar::kevlarMaterial)
      .Field("impactEffect", &PlayerKevlar::impactEffect);
}

}  // namespace game
