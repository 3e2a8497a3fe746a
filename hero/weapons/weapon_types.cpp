/*
 * Registers the two weapon enums with the class database, pairing each enumerator with a text
 * name.
 */
#include "hero/weapons/weapon_types.h"

#include "engine/core/class_db.h"

namespace game {

// The pairs bind names to constants, so their order here does not matter, but a new enumerator
// needs its own line to be known by name.
void RegisterWeaponTypes() {
  using W = WeaponType;
  // The registered name carries a "PlayerGun." prefix although the enum sits directly in the
  // namespace; the string is independent of the C++ scope, so renaming the type leaves it
  // unchanged. None is 23, not 0, so a zeroed value reads as Pistol.
  engine::ClassDB::Enum<W>("PlayerGun.WeaponType",
                           {{"Pistol", W::Pistol},
                            {"Rifle", W::Rifle},
                            {"Shotgun", W::Shotgun},
                            {"AutomaticShotgun", W::AutomaticShotgun},
                            {"Bazooka", W::Bazooka},
                            {"MiniGun", W::MiniGun},
                            {"Quadzooka", W::Quadzooka},
                            {"Barrel", W::Barrel},
                            {"Grenade", W::Grenade},
                            {"Uzi", W::Uzi},
                            {"Magnum", W::Magnum},
                            {"GrenadeLauncher", W::GrenadeLauncher},
                            {"LightMachineGun", W::LightMachineGun},
                            {"P90", W::P90},
                            {"PlasmaRifle", W::PlasmaRifle},
                            {"AutomaticGrenadeLauncher", W::AutomaticGrenadeLauncher},
                            {"Sniper", W::Sniper},
                            {"AutomaticSniper", W::AutomaticSniper},
                            {"PistolSilenced", W::PistolSilenced},
                            {"RifleSilenced", W::RifleSilenced},
                            {"P90Silenced", W::P90Silenced},
                            {"AirStrikeBomb", W::AirStrikeBomb},
                            {"ChickenLauncher", W::ChickenLauncher},
                            {"None", W::None}});
  using P = ProjectileType;
  // InstantRay is 0 here, so a zeroed projectile type means a ray shot.
  engine::ClassDB::Enum<P>("PlayerGun.ProjectileType",
                           {{"InstantRay", P::InstantRay}, {"Ballistic", P::Ballistic}, {"Bullet", P::Bullet}});
}

}  // namespace game
