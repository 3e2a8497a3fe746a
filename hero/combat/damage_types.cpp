/*
 * Makes the damage and shot types known to ClassDB by name, so that code and data without access
 * to the C++ types can still refer to them. RegisterDamageTypes does this in one pass, enums and
 * records alike, pairing a string with a constant or a member pointer. A value or member added to
 * the header stays unknown by name until it gets a line here.
 */
#include "hero/combat/damage_types.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterDamageTypes() {
  using engine::ClassDB;
  using D = DamageType;
  // All is listed beside the real hit types so that a filter can be given it by name.
  ClassDB::Enum<D>("Health.DamageType", {{"Bullet", D::Bullet},
                                         {"Explosion", D::Explosion},
                                         {"Spikes", D::Spikes},
                                         {"Fall", D::Fall},
                                         {"Boulder", D::Boulder},
                                         {"Blade", D::Blade},
                                         {"MummyTouch", D::MummyTouch},
                                         {"All", D::All}});
  using O = DeathOptions;
  ClassDB::Enum<O>("Health.DeathOptions",
                   {{"Deactivate", O::Deactivate}, {"Respawn", O::Respawn}, {"Destroy", O::Destroy}, {"Nothing", O::Nothing}});
  using V = VictomType;
  ClassDB::Enum<V>("Shootable.VictomType", {{"Generic", V::Generic}, {"Head", V::Head}, {"Hat", V::Hat}});

  using R = OnDamagedParameters;
  // The struct sits at namespace level, but its registered name is nested under Health, which also
  // has an alias for it.
  ClassDB::Record<R>("Health.OnDamagedParameters")
      .Field("damageType", &R::damageType)
      .Field("killed", &R::killed)
      .Field("damage", &R::damage)
      .Field("invulnerable", &R::invulnerable)
      .Field("sprayId", &R::sprayId)
      .Field("chainReaction", &R::chainReaction)
      .Field("point", &R::point)
      .Field("healthLeft", &R::healthLeft)
      .Field("weaponType", &R::weaponType)
      .Field("shotPower", &R::shotPower)
      .Field("victomType", &R::victomType)
      .Field("autoPickupCoins", &R::autoPickupCoins)
      .Field("playerJumping", &R::playerJumping)
      .Field("bonusBulletsActive", &R::bonusBulletsActive);
  using S = OnShotParameters;
  // The strings repeat the members' own spelling, case included: this record has sprayID where
  // OnDamagedParameters has sprayId, and the two are not interchangeable in a lookup by name.
  ClassDB::Record<S>("Shootable.OnShotParameters")
      .Field("point", &S::point)
      .Field("direction", &S::direction)
      .Field("disatance", &S::disatance)
      .Field("damage", &S::damage)
      .Field("countAccuracy", &S::countAccuracy)
      .Field("countedAccuracy", &S::countedAccuracy)
      .Field("damageType", &S::damageType)
      .Field("sprayID", &S::sprayID)
      .Field("chainReaction", &S::chainReaction)
      .Field("weaponType", &S::weaponType)
      .Field("shotPower", &S::shotPower)
      .Field("autoPickupCoins", &S::autoPickupCoins)
      .Field("jumping", &S::jumping)
      .Field("running", &S::running)
      .Field("bonusBulletsActive", &S::bonusBulletsActive);
  using T = TargetType;
  ClassDB::Record<T>("Shootable.TargetType")
      .Field("shootable", &T::shootable)
      .Field("target", &T::target)
      .Field("priorityTarget", &T::priorityTarget);
}

}  // namespace game
