/*
 * Switches off the listed behaviours on OnKill; the argument is ignored, so both values have the
 * same effect.
 */
#include "levels/enemies/bike_death.h"

#include "engine/core/class_db.h"
#include "levels/enemies/behaviour_switch.h"

namespace game {

void BikeDeath::OnKill(bool /*killed*/) { DisableAll(disableBehaviours); }

void RegisterBikeDeathClass() {
  engine::ClassDB::Class<BikeDeath, engine::Behaviour>("BikeDeath")
      .Field("disableBehaviours", &BikeDeath::disableBehaviours)
      .Method("OnKill", &BikeDeath::OnKill);
}

}  // namespace game
