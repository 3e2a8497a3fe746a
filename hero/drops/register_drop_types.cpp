/*
 * Registers the base drop first, then the three classes that name it as their parent.
 */
#include "hero/drops/register_drop_types.h"

#include "hero/drops/drop_armour.h"
#include "hero/drops/drop_gun.h"
#include "hero/drops/drop_item.h"
#include "hero/drops/drop_power_up.h"

namespace game {

void RegisterDropTypes() {
  RegisterDropItemClass();
  RegisterDropPowerUpClass();
  RegisterDropArmourClass();
  RegisterDropGunClass();
}

}  // namespace game
