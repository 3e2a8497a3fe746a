#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace game {

class HeroTime;
class PlayerArmourController;
class PlayerMovement;

// Turns an enemy's death by the hero into achievement events: any kill, the weapon, how the hero
// killed (running, jumping, unarmoured, silenced, by explosion, with super ammo, in hero time),
// the enemy's own extra event, and for marked enemies an id that stays the same from one play of
// a level to the next.
class CharlieKillAchievements final : public engine::Behaviour {
 public:
  // The event of each weapon, indexed by its value; the silenced guns share their twin's.
  static constexpr std::array<std::string_view, 23> kWeaponAchievementIds = {
      "pistolero", "rifleman", "boomstick",    "splat",   "giblets",      "swiss_cheese",
      "commando",  "bbq",      "pinball",      "gangsta", "revolver",     "terminated",
      "rampage",   "professional", "disco_tech", "terminated_2", "sniper", "dak_dak",
      "pistolero", "rifleman", "professional", "air_stirke_kill_1", "chicken_cannon"};

  // Scene data.
  bool reddy = false;
  // Build index of the scene × 1000 + the running count of the scene's marked-id hand-outs.
  std::int32_t reddyID = -1;
  std::string spacificCharlieAchievementID;
  // Found at creation and at post-load.
  engine::Ref<HeroTime> heroTime;
  engine::Ref<PlayerArmourController> playerArmourController;
  engine::Ref<PlayerMovement> playerMovement;

  // The running count of ids handed out in the scene.
  [[nodiscard]] static std::int32_t redCount();

  void OnPostLoad();
  void OnDamaged(OnDamagedParameters& parameters);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Set while a registration after the scene's post-load calls OnPostLoad at once: the count
  // belongs to the scene's own post-load, so a late one only takes the links.
  bool registeringLate_ = false;
};

void RegisterCharlieKillAchievementsClass();

}  // namespace game
