#pragma once

#include <cstdint>

namespace game {

// The weapon kinds of guns, shot records, explosions, kill awards and achievements. The numbers
// are stored in records and compared, so they never change.
enum class WeaponType : std::int32_t {
  Pistol = 0,
  Rifle = 1,
  Shotgun = 2,
  AutomaticShotgun = 3,
  Bazooka = 4,
  MiniGun = 5,
  Quadzooka = 6,
  Barrel = 7,
  Grenade = 8,
  Uzi = 9,
  Magnum = 10,
  GrenadeLauncher = 11,
  LightMachineGun = 12,
  P90 = 13,
  PlasmaRifle = 14,
  AutomaticGrenadeLauncher = 15,
  Sniper = 16,
  AutomaticSniper = 17,
  PistolSilenced = 18,
  RifleSilenced = 19,
  P90Silenced = 20,
  AirStrikeBomb = 21,
  ChickenLauncher = 22,
  None = 23,
};

// How a gun's shots travel: hitting at once along the ray, as a shell flying to the aim point, or
// as a bullet that resolves its hit on arrival.
enum class ProjectileType : std::int32_t { InstantRay = 0, Ballistic = 1, Bullet = 2 };

void RegisterWeaponTypes();

}  // namespace game
