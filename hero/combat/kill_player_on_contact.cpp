/*
 * Makes a hazard deadly to the hero on touch. Trigger and collision callbacks both end in
 * KillPlayer, which stops the hazard's colliders from touching him, deals one point of damage
 * through his Health and, if he survives that, has him act out a death and respawn. The coroutine
 * ContactDeathOver then waits until he is able again, lets the colliders touch him once more and
 * rearms the hazard. A flag shared by all hazards keeps a second one from starting another death
 * meanwhile. Both coroutines run on the hero's movement, not on the hazard.
 */
#include "hero/combat/kill_player_on_contact.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/health.h"
#include "hero/movement/player_movement.h"
#include "levels/level_messages.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kOnKill("OnKill");
const engine::Name kOnRespawn(level_messages::kOnRespawn);
const engine::Name kOnRespawnLate(level_messages::kOnRespawnLate);

bool g_playerBeingKilled = false;
engine::ResetOnWorld reset([] { g_playerBeingKilled = false; });

// The hero's object when the collider belongs to his rigid body.
engine::GameObject* HeroBehind(const engine::Collider* collider) {
  // Going through the rigid body lets a collider on a child object count as the hero, since the
  // tag is looked for on the body's object.
  const engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  engine::GameObject* object = body ? body->gameObject() : nullptr;
  return object && object->CompareTag("Player") ? object : nullptr;
}

void SetIgnored(engine::Collider* hero, const std::vector<engine::Ref<engine::Collider>>& hazard, bool ignore) {
  for (const auto& ref : hazard)
    if (engine::Collider* own = Live(ref)) engine::Physics::IgnoreCollision(hero, own, ignore);
}

}  // namespace

bool KillPlayerOnContact::playerBeingKilled() { return g_playerBeingKilled; }

// Damage types without an achievement give an empty string, never null, so the caller can test the
// first character directly.
const char* KillPlayerOnContact::AchievementFor(DamageType type) {
  switch (type) {
    case DamageType::Spikes: return "impale";
    case DamageType::Fall: return "fall_death";
    case DamageType::Boulder: return "boulder_kill";
    case DamageType::Blade: return "blade_death";
    case DamageType::MummyTouch: return "mummy_touch";
    default: return "";
  }
}

void KillPlayerOnContact::Awake() {
  g_playerBeingKilled = false;
  // A collider assigned in the scene wins; otherwise the one on this object is used.
  if (!Live(ownCollider)) ownCollider = GetComponent<engine::Collider>();
}

// Tells a contact that only reappears because collisions were switched on again from a new touch.
// Without it, a hero who comes back to life inside the hazard would be killed again at once.
bool KillPlayerOnContact::IsRearmedOverlap(const engine::Collider* heroCollider) const {
  if (rearmedCollider_.Get() != heroCollider || rearmedAt_ < 0.0f) return false;
  // Only the first physics step after the rearm can begin the contact anew.
  return engine::Time::fixedTime() <= rearmedAt_ + 1.5f * engine::Time::fixedDeltaTime();
}

void KillPlayerOnContact::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  engine::Collider* collider = Live(other);
  engine::GameObject* hero = HeroBehind(collider);
  if (!hero || IsRearmedOverlap(collider)) return;
  KillPlayer(hero->transform()->position(), hero, collider);
}

void KillPlayerOnContact::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* collider = Live(collision.collider);
  engine::GameObject* hero = HeroBehind(collider);
  if (!hero || IsRearmedOverlap(collider)) return;
  // A collision may come without contact points; the hero's position then stands in for the place
  // of the hit.
  const engine::Vector3 point = collision.contacts.empty() ? hero->transform()->position() : collision.contacts[0].point;
  KillPlayer(point, hero, collider);
}

void KillPlayerOnContact::KillPlayer(const engine::Vector3& collisionPoint, engine::GameObject* hero,
                                     engine::Collider* heroCollider) {
  if (!IsLive(hero) || !IsLive(heroCollider)) return;
  Health* health = hero->GetComponent<Health>();
  PlayerMovement* movement = hero->GetComponent<PlayerMovement>();
  // Without his movement nothing could ever let the hazard collide with him again.
  if (!health || !movement) return;
  // A copy of the list goes to the coroutine, which can then restore the collisions even if the
  // hazard has been destroyed.
  std::vector<engine::Ref<engine::Collider>> colliders{ownCollider};
  colliders.insert(colliders.end(), otherOwnColliders.begin(), otherOwnColliders.end());
  // Done before the check for a death in progress, so from here on each way out of this method has
  // to start ContactDeathOver, or the hero would pass through the hazard for good.
  SetIgnored(heroCollider, colliders, true);
  rearmedCollider_ = nullptr;
  rearmedAt_ = -1.0f;

  // He is already dying or unable, perhaps because of another hazard: no damage, effect or
  // achievement this time, only the wait that restores the collisions.
  if (!movement->AliveAndAble() || g_playerBeingKilled) {
    movement->StartCoroutine(ContactDeathOver(movement, heroCollider, this, colliders));
    return;
  }
  if (engine::GameObject* effect = Live(collisionEffect))
    ObjectPoolManager::InstantiatePooled(effect, collisionPoint, engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
  // Set before the damage is dealt, because DamageHealth sends messages and a contact arising from
  // them must not begin a second death.
  g_playerBeingKilled = true;
  PlayerRollLanding* roll = hero->GetComponent<PlayerRollLanding>();
  if (roll) roll->SetEnabled(false);
  PlayerAnimation* animation = hero->GetComponent<PlayerAnimation>();
  if (animation) animation->SetStateAnimations(Live(deathAnimation));

  parameters.invulnerable = false;
  // One point takes a hero with 1 to zero, and Health runs the real death. With 3 he keeps 2 and
  // goes through the acted one below.
  parameters.damage = 1.0f;
  parameters.point = collisionPoint;
  parameters.damageType = damageType;
  health->DamageHealth(parameters);
  if (const char* id = AchievementFor(damageType); *id) InGameAchievementManager::ReportAchievement(id, 1);

  // Also reached when an invincible hero's Health refused the damage.
  if (health->Alive()) {
    hero->SendMessage(kOnKill, engine::Value(false));
    // Read after the message, so a death animation that a receiver starts in answer to it is
    // counted. Without a PlayerAnimation the respawn does not wait for one.
    const float delay = animation ? animation->GetAnimationPlayTimeLeft(PlayerAnimationType::Death) : 0.0f;
    movement->StartCoroutine(FakePlayerRespawn(hero, delay));
  }
  movement->StartCoroutine(ContactDeathOver(movement, heroCollider, this, colliders));
}

// The hero is held as a Ref because he may be destroyed during the wait; then nothing is sent.
engine::Routine KillPlayerOnContact::FakePlayerRespawn(engine::Ref<engine::GameObject> hero, float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::GameObject* object = Live(hero);
  if (!object) co_return;
  // False tells receivers that this was no real death; Health::OnRespawn leaves the points as they
  // are on it.
  object->SendMessage(kOnRespawn, engine::Value(false));
  object->SendMessage(kOnRespawnLate, engine::Value(false));
  if (PlayerRollLanding* roll = object->GetComponent<PlayerRollLanding>()) roll->SetEnabled(true);
}

engine::Routine KillPlayerOnContact::ContactDeathOver(engine::Ref<PlayerMovement> playerMovement,
                                                      engine::Ref<engine::Collider> heroCollider,
                                                      engine::Ref<KillPlayerOnContact> hazard,
                                                      std::vector<engine::Ref<engine::Collider>> hazardColliders) {
  // The loop also ends when the movement is gone, so the steps below run in either case.
  while (PlayerMovement* movement = Live(playerMovement)) {
    if (movement->AliveAndAble()) break;
    co_await engine::NextFrame();
  }
  if (engine::Collider* hero = Live(heroCollider)) {
    SetIgnored(hero, hazardColliders, false);
    if (KillPlayerOnContact* owner = Live(hazard)) {
      owner->rearmedCollider_ = hero;
      // Noted at the moment the pair can touch again, as IsRearmedOverlap measures from it. A
      // hazard that no longer exists has nothing to rearm.
      owner->rearmedAt_ = engine::Time::fixedTime();
    }
  }
  // Outside the checks above on purpose: were it skipped when the hero's collider is gone, the
  // flag would stay set and later contacts would do no damage.
  g_playerBeingKilled = false;
}

void RegisterKillPlayerOnContactClass() {
  using K = KillPlayerOnContact;
  engine::ClassDB::Class<K, engine::Behaviour>("KillPlayerOnContact")
      .Field("deathAnimation", &K::deathAnimation)
      .Field("collisionEffect", &K::collisionEffect)
      .Field("collisionResetAdditionalDelay", &K::collisionResetAdditionalDelay)
      .Field("damageType", &K::damageType)
      .Field("ownCollider", &K::ownCollider)
      .Field("otherOwnColliders", &K::otherOwnColliders);
}

}  // namespace game
