/*
 * Deals one blast's damage, push and accuracy scoring. Enabling the object schedules Explode after
 * a short delay, during which the spawner fills in the shot's flags; InitiateExplosion can replace
 * that delay. Explode gathers colliders, drops the shielded and the too distant, sorts their
 * shootables with AddShootable, delivers the hits through Hit, and finally pushes the bodies. The
 * lists are members reused between blasts, so each is cleared before it is filled.
 */
#include "hero/projectiles/explosion.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kExplode("Explode");

// Enemy hats are Shootables of their own class, which takes the full damage of an explosion.
bool IsHat(const Shootable& shootable) {
  // Walks up the base classes, so a class derived from CharlieHatShot counts as a hat too.
  for (const engine::ClassInfo* c = &shootable.GetClass(); c; c = c->base()) {
    if (c->name() == "CharlieHatShot") return true;
  }
  return false;
}

}  // namespace

// Room reserved once spares a typical blast from allocating; larger ones still grow the lists.
Explosion::Explosion() {
  shotObjects.reserve(8);
  shootables.reserve(8);
  shootableHealths_.reserve(8);
  hatsShot.reserve(8);
  expodedRigidbody.reserve(8);
  colliders.reserve(16);
  outer_.reserve(16);
  rayHits_.reserve(16);
}

void Explosion::Awake() {
  // Spawners overwrite weaponType, so the scene's value is kept here for OnEnable to restore at
  // each reuse.
  defaultWeaponType = weaponType;
  accuracyCounter = TaggedComponent<AccuracyCounter>("AccuracyCounter");
}

// Puts a reused explosion back to its defaults, so flags for a new shot must be written after this
// has run and before the delayed Explode. The cancel leaves just one call pending.
void Explosion::OnEnable() {
  CancelInvoke(kExplode);
  weaponType = defaultWeaponType;
  countTowardAccuracy = defaultCountTowardsAccuracy;
  jumping = false;
  bonusBulletsActive = false;
  chainReaction = false;
  Invoke(kExplode, kActivationDelay);
}

// Delayed calls run on inactive objects too: one parked in the pool must not go off there.
void Explosion::OnDisable() { CancelInvoke(kExplode); }

void Explosion::InitiateExplosion(float delay) {
  // Replaces the activation scheduled by OnEnable, so the blast does not go off twice. A delay of
  // zero or less explodes before this call returns.
  CancelInvoke(kExplode);
  if (delay <= 0.0f) {
    Explode();
  } else {
    Invoke(kExplode, delay);
  }
}

// Must follow OnEnable, which clears the flag, and come before Explode, which passes it on with
// every hit.
void Explosion::SpawnedFromDeath() { chainReaction = true; }

// Casts from the edge of the inner radius towards the collider's bounds centre. With an inner
// radius of 2 and a centre 5 away, the ray covers 2 to 7. Hits are taken in the order given:
// reaching the collider itself first means unshielded, while an ExplosionBlocker or anything
// without a rigidbody shields it. Other bodies are passed over, and a ray that meets neither
// leaves it unshielded.
bool Explosion::Shielded(const engine::Collider& collider, const engine::Vector3& centre) {
  const engine::Vector3 v = collider.bounds().center - centre;
  const float d = glm::length(v);
  // A collider centred on the blast has no direction; a zero vector avoids dividing by almost
  // nothing.
  const engine::Vector3 u = d <= 0.00001f ? engine::Vector3(0.0f) : v / d;
  engine::Physics::RaycastAll(centre + u * definateExplosionRadius, u, rayHits_, d, hitLayers);
  for (const engine::RaycastHit& hit : rayHits_) {
    if (hit.collider == &collider) return false;
    if (!hit.collider) continue;
    if (hit.collider->GetComponent<ExplosionBlocker>() || !hit.collider->attachedRigidbody()) return true;
  }
  return false;
}

// Keeps shootables and shootableHealths_ parallel, index for index, while shotObjects holds one
// entry per Health: its shootable with the highest damage multiplier. On a tie the one added first
// stays. A shootable without Health gets no such entry and so takes a hit of zero damage.
void Explosion::AddShootable(Shootable& shootable, Health* health) {
  shootables.emplace_back(&shootable);
  shootableHealths_.emplace_back(health);
  if (!health) return;
  for (auto& [owner, best] : shotObjects) {
    if (owner != health) continue;
    const Shootable* kept = Live(best);
    if (!kept || shootable.damageMultiplier > kept->damageMultiplier) best = &shootable;
    return;
  }
  shotObjects.emplace_back(health, &shootable);
}

bool Explosion::Hit(Shootable& shootable, float hitDamage, bool keepSprayAndCoins) {
  const engine::Vector3 at = shootable.transform()->position();
  parameters.damage = hitDamage;
  parameters.disatance = glm::length(at - transform()->position());
  parameters.point = at;
  parameters.countAccuracy = countTowardAccuracy && accuracyTallyType == ExplosionAccuracyTallyType::All;
  parameters.damageType = damageType;
  // When these are kept, they stay as the last Hit that wrote them left them.
  if (!keepSprayAndCoins) {
    parameters.sprayID = sprayId;
    parameters.autoPickupCoins = autoPickupCoins;
  }
  parameters.chainReaction = chainReaction;
  parameters.weaponType = weaponType;
  parameters.jumping = jumping;
  parameters.bonusBulletsActive = bonusBulletsActive;
  shootable.Shot(parameters);
  // The flag is cleared once per blast, not per hit, so it can still be true from an earlier
  // shootable.
  return parameters.countedAccuracy;
}

void Explosion::Explode() {
  const engine::Vector3 p = transform()->position();
  parameters.countedAccuracy = false;

  colliders.clear();
  // Whatever touches the inner sphere is hit without a shielding test; the wider sphere below adds
  // only unshielded colliders.
  engine::Physics::OverlapSphere(p, definateExplosionRadius, outer_, hitLayers);
  for (engine::Collider* collider : outer_) colliders.emplace_back(collider);
  engine::Physics::OverlapSphere(p, explosionRadius, outer_, hitLayers);
  const auto innerCount = static_cast<std::ptrdiff_t>(colliders.size());
  for (engine::Collider* collider : outer_) {
    // Fetched again on each pass because emplace_back may move the list's storage. Searching the
    // inner part is enough to skip colliders already taken.
    const auto inner = colliders.begin() + innerCount;
    if (std::find(colliders.begin(), inner, collider) != inner) continue;
    if (!Shielded(*collider, p)) colliders.emplace_back(collider);
  }

  shotObjects.clear();
  shootables.clear();
  shootableHealths_.clear();
  hatsShot.clear();
  bool accuracyTargetReached = false;
  const AccuracyCounter* counter = Live(accuracyCounter);
  // Runs backwards so that an erase does not shift entries still to be visited; the index is
  // signed so that it can pass below zero and end the loop.
  for (auto i = static_cast<std::ptrdiff_t>(colliders.size()) - 1; i >= 0; --i) {
    const engine::Collider* collider = colliders[static_cast<std::size_t>(i)].Get();
    Shootable* s = collider ? collider->GetComponent<Shootable>() : nullptr;
    if (!s) continue;
    if (glm::length(s->transform()->position() - p) > s->explosiveDamageMaxDistance) {
      // Taken off the list altogether, so this collider brings its body no push either.
      colliders.erase(colliders.begin() + i);
      continue;
    }
    if (s->countTowardsAccuracy && counter && !counter->enableOver100PercentAccuracy) accuracyTargetReached = true;
    if (IsHat(*s)) {
      hatsShot.emplace_back(s);
    } else {
      AddShootable(*s, GameObjectExtensions::GetComponentInParents<Health>(collider->gameObject(), true));
    }
  }

  bool countedAccurate = false;
  const auto full = static_cast<float>(damage);
  for (std::size_t i = 0; i < shootables.size(); ++i) {
    Shootable* s = Live(shootables[i]);
    if (!s) continue;
    float hitDamage = 0.0f;
    if (const Health* health = shootableHealths_[i].Get()) {
      for (const auto& [owner, best] : shotObjects) {
        // An enemy hit on a head with multiplier 2 and a body with 1 gets both shots, but only the
        // head's carries the full damage; the body's carries zero. One blast thus damages each
        // Health once.
        if (owner == health && best == s) hitDamage = full;
      }
    }
    // Hit stands on the left of the || so that it runs for every shootable, even after one has
    // counted.
    countedAccurate = Hit(*s, hitDamage, false) || countedAccurate;
  }
  for (const engine::Ref<Shootable>& ref : hatsShot) {
    if (Shootable* hat = Live(ref)) countedAccurate = Hit(*hat, full, true) || countedAccurate;
  }

  expodedRigidbody.clear();
  // The hits may have destroyed some colliders, so each is tested again. A body with several
  // colliders is pushed once.
  for (const engine::Ref<engine::Collider>& ref : colliders) {
    const engine::Collider* collider = Live(ref);
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body || std::find(expodedRigidbody.begin(), expodedRigidbody.end(), body) != expodedRigidbody.end())
      continue;
    expodedRigidbody.emplace_back(body);
    body->AddExplosionForce(explosionForce, p, explosionRadius, upwardsModifier, engine::ForceMode::Impulse);
  }

  if (!countTowardAccuracy) return;
  // With Once, the blast adds a single hit however many targets it reached. Otherwise a blast in
  // which no shot counted towards accuracy resets the "ace" achievement.
  if (accuracyTargetReached && accuracyTallyType == ExplosionAccuracyTallyType::Once) {
    if (AccuracyCounter* live = Live(accuracyCounter)) live->AddHit();
  } else if (!countedAccurate) {
    InGameAchievementManager::ResetAchievement("ace");
  }
}

// Explode has to be registered as a method, since the delayed calls find it by name.
void RegisterExplosionClasses() {
  using E = Explosion;
  engine::ClassDB::Enum<E::ExplosionAccuracyTallyType>(
      "Explosion.ExplosionAccuracyTallyType", {{"None", E::ExplosionAccuracyTallyType::None},
                                               {"Once", E::ExplosionAccuracyTallyType::Once},
                                               {"All", E::ExplosionAccuracyTallyType::All}});
  engine::ClassDB::Class<E, engine::Behaviour>("Explosion")
      .Field("explosionRadius", &E::explosionRadius)
      .Field("definateExplosionRadius", &E::definateExplosionRadius)
      .Field("explosionForce", &E::explosionForce)
      .Field("upwardsModifier", &E::upwardsModifier)
      .Field("damage", &E::damage)
      .Field("hitLayers", &E::hitLayers)
      .Field("weaponType", &E::weaponType)
      .Field("defaultCountTowardsAccuracy", &E::defaultCountTowardsAccuracy)
      .Field("accuracyTallyType", &E::accuracyTallyType)
      .Method("InitiateExplosion", &E::InitiateExplosion)
      .Method("Explode", &E::Explode)
      .Method("SpawnedFromDeath", &E::SpawnedFromDeath);
  engine::ClassDB::Class<ExplosionBlocker, engine::Behaviour>("ExplosionBlocker");
}

}  // namespace game
