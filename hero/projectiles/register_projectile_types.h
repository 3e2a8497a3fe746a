#pragma once

namespace game {

// The hero's projectiles, explosions, tracers and the grenade throw; after the weapon and damage
// types they hold.
void RegisterProjectileTypes();

}  // namespace game
