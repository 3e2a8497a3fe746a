/*
 * Turns a shot record into a damage record and passes it on. OnEnable finds the Health, decides
 * whether the object is a target and may park it on another layer for a while; Initialise looks up
 * the counters and the Health that takes the damage. Shot then filters the hit, fills the shared
 * damage record, plays the effects and tallies combo and accuracy, all before SendDamageMessage
 * delivers it, at once or after a delay. The tallies therefore see the Health as it was before the
 * hit.
 */
#include "hero/combat/shootable.h"

#include <bit>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/utilities/live.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/game_object_extensions.h"
#include "hero/combat/health.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"

namespace game {
namespace {

const engine::Name kOnShot("OnShot");
const engine::Name kSetDefaultLayer("SetDefaultLayer");

struct Statics {
  Statics() { targets.reserve(100); }
  std::vector<engine::Ref<Shootable>> targets;
};

Statics g_statics;
engine::ResetOnWorld reset([] { g_statics.targets.clear(); });

Health* NearestHealth(const engine::GameObject* object) {
  return GameObjectExtensions::GetComponentInParents<Health>(object, true);
}

}  // namespace

const std::vector<engine::Ref<Shootable>>& Shootable::Targets() { return g_statics.targets; }

// Clears the flags together with the list: a target whose flag stayed set would not be listed
// again by OnEnable.
void Shootable::ClearAllTargets() {
  for (const engine::Ref<Shootable>& ref : g_statics.targets) {
    if (Shootable* target = Live(ref)) target->targetAdded = false;
  }
  g_statics.targets.clear();
}

Health* Shootable::GetHealth() const { return Live(cachedHealth); }

void Shootable::OnEnable() {
  // The layer is recorded before the first delay moves the object; read on a later enable, it
  // could be the delayed layer.
  if (firstEnable) {
    firstEnable = false;
    defaultLayer = gameObject()->layer();
    // The lowest set bit gives the layer: a mask of 0x500 (bits 8 and 10) gives 8. Zero is kept
    // out because countr_zero would return 32, one past the last bit.
    if (delayedLayer.value != 0)
      shootableDelayedLayer = std::countr_zero(static_cast<std::uint32_t>(delayedLayer.value));
  }
  if (!Live(cachedHealth)) cachedHealth = NearestHealth(gameObject());
  targetType.target = !isFriendly && Live(cachedHealth);
  targetType.priorityTarget = soakTarget || targetType.target;
  targetType.shootable = true;
  // Friendly objects and those without a Health are not listed. The flag keeps an object that is
  // switched off and on from being listed twice.
  if (targetType.target && !targetAdded) {
    g_statics.targets.emplace_back(this);
    targetAdded = true;
  }
  if (shootableDelay > 0.001f) {
    gameObject()->SetLayer(shootableDelayedLayer);
    Invoke(kSetDefaultLayer, shootableDelay);
  }
}

void Shootable::SetDefaultLayer() { gameObject()->SetLayer(defaultLayer); }

void Shootable::Initialise() {
  initialised = true;
  comboCounter = TaggedComponent<ComboCounter>("ComboCounter");
  accuracyCounter = TaggedComponent<AccuracyCounter>("AccuracyCounter");
  // Hits go to parentHealth, while target choice and the screen effect use cachedHealth, which
  // OnEnable may have found earlier.
  parentHealth = NearestHealth(gameObject());
  if (const auto* collider = GetComponent<engine::Collider>(); collider && collider->attachedRigidbody())
    solidObject = false;
  if (!Live(cachedHealth)) cachedHealth = parentHealth;
}

void Shootable::Shot(OnShotParameters& parameters) {
  if (!initialised) Initialise();
  const bool explosion = parameters.damageType == DamageType::Explosion;
  // Both filters return before anything is shown, counted or sent, and leave the shot record
  // untouched.
  if (immuneToPowerShots && parameters.shotPower >= 2) return;
  if (explosion && parameters.disatance > explosiveDamageMaxDistance) return;

  Health* health = Live(parentHealth);
  // The record is a reused member, so a field not written here keeps its value from the hit
  // before.
  OnDamagedParameters& damage = damageParameters;
  damage.damage = parameters.damage;
  // A head on a dead body keeps the plain damage; explosions are never multiplied.
  const bool deadHead = victomType == VictomType::Head && health && !health->Alive();
  // With damage 10 and a multiplier of 2.5 a living head takes 25, a dead head or an explosion 10.
  // A head without a Health does not count as dead and is multiplied.
  if (!explosion && !deadHead) damage.damage *= damageMultiplier;
  damage.invulnerable = true;
  damage.damageType = parameters.damageType;
  damage.chainReaction = parameters.chainReaction;
  damage.point = parameters.point;
  damage.weaponType = parameters.weaponType;
  damage.shotPower = parameters.shotPower;
  damage.sprayId = parameters.sprayID;
  damage.victomType = victomType;
  damage.autoPickupCoins = parameters.autoPickupCoins;
  damage.playerJumping = parameters.jumping;
  damage.bonusBulletsActive = parameters.bonusBulletsActive;

  // The effect is moved back against the shot: with a unit direction along +x, a hit at x = 5 and
  // an offset of 0.1 put it at 4.9.
  if (const engine::GameObject* effect = Live(hitEffect); effect && !explosion) {
    // Unrotated, said as such rather than with an all-zero rotation.
    ObjectPoolManager::InstantiatePooled(effect, parameters.point - parameters.direction * hitEffectFowardOffset,
                                         engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (engine::AudioClip* clip = Live(hitSound); clip && !explosion) {
    if (auto* source = GetComponent<engine::AudioSource>()) {
      source->pitch = engine::Random::Range(1.0f, 1.5f);
      source->PlayOneShot(clip);
    }
  }

  // Runs before the damage is delivered, so the killing hit still counts with its multiplied
  // damage; with a dead Health or none, the plain damage counts.
  TallyCombo(health && health->Alive() ? damage.damage : parameters.damage);
  // Once a hit with this record has counted, the short circuit stops further ones from adding to
  // the accuracy.
  if (parameters.countAccuracy) parameters.countedAccuracy = parameters.countedAccuracy || TallyAccuracy();

  if (explosion && parameters.weaponType == WeaponType::Barrel && explosionDamageDelay > 0.0f) {
    StartCoroutine(DelaySendDamageMessage(damage, parameters));
  } else {
    SendDamageMessage(damage, parameters);
  }
}

// OnShot goes out before the Health is touched, so its receivers still find the health from before
// this hit.
void Shootable::SendDamageMessage(OnDamagedParameters& parameters, OnShotParameters& shotParameters) {
  gameObject()->SendMessageUpwards(kOnShot, engine::Value::Lend(shotParameters),
                                   engine::SendMessageOptions::DontRequireReceiver);
  if (Health* health = Live(parentHealth)) health->DamageHealth(parameters);
}

engine::Routine Shootable::DelaySendDamageMessage(OnDamagedParameters parameters, OnShotParameters shotParameters) {
  co_await engine::WaitForSeconds(explosionDamageDelay);
  SendDamageMessage(parameters, shotParameters);
}

void Shootable::TallyCombo(float damage) {
  // ComboCounter turns an addition of 0 into 1, so a hit without damage must stop here or it would
  // raise the combo.
  if (damage == 0.0f) return;
  if (const Health* health = Live(parentHealth); health && (health->IsInvincible() || !health->enabled())) return;
  if (ComboCounter* combo = Live(comboCounter); combo && countInCombo) combo->AddCombo(damage);
}

bool Shootable::TallyAccuracy() {
  if (!countTowardsAccuracy) return false;
  // A missing counter still yields true, so the record is marked as counted either way.
  if (AccuracyCounter* counter = Live(accuracyCounter)) counter->AddHit();
  return true;
}

// The alive effect needs both a living Health and an effect set for it; otherwise the general one
// is returned, which may be null.
engine::GameObject* Shootable::GetScreenHitEffect() const {
  engine::GameObject* alive = Live(aliveScreenHitEffect);
  if (const Health* health = Live(cachedHealth); alive && health && health->Alive()) return alive;
  return Live(screenHitEffect);
}

void RegisterShootableClass() {
  using S = Shootable;
  engine::ClassDB::Class<S, engine::Behaviour>("Shootable")
      .Field("isFriendly", &S::isFriendly)
      .Field("hitEffect", &S::hitEffect)
      .Field("hitEffectFowardOffset", &S::hitEffectFowardOffset)
      .Field("screenHitEffect", &S::screenHitEffect)
      .Field("aliveScreenHitEffect", &S::aliveScreenHitEffect)
      .Field("hitSound", &S::hitSound)
      .Field("countInCombo", &S::countInCombo)
      .Field("countTowardsAccuracy", &S::countTowardsAccuracy)
      .Field("damageMultiplier", &S::damageMultiplier)
      .Field("explosionDamageDelay", &S::explosionDamageDelay)
      .Field("explosiveDamageMaxDistance", &S::explosiveDamageMaxDistance)
      .Field("useBulletForce", &S::useBulletForce)
      .Field("shootableDelay", &S::shootableDelay)
      .Field("delayedLayer", &S::delayedLayer)
      .Field("victomType", &S::victomType)
      .Field("rigidbodyNode", &S::rigidbodyNode)
      .Field("predictPositionOnShoot", &S::predictPositionOnShoot)
      .Field("seekable", &S::seekable)
      .Field("immuneToPowerShots", &S::immuneToPowerShots)
      .Field("soakTarget", &S::soakTarget)
      .Method("Shot", &S::Shot)
      .Method("Initialise", &S::Initialise)
      .Method("SetDefaultLayer", &S::SetDefaultLayer);
}

}  // namespace game
