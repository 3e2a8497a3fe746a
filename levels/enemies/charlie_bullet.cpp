/*
 * Flies a pooled enemy bullet from launch to its return to the pool. ShootAt resets the state of
 * the flight and predicts its duration; that prediction then paces the flight clip, the danger
 * warning, the beeps and, if so configured, the bullet's end. Update runs the timers down, while
 * OnCollisionEnter and OnShot end the flight early or, for a deflection, redirect it.
 * SetDangerEffect reads the prediction, so it belongs after ShootAt. The ways out meet in
 * DestroyBullet, whose flag lets one call per flight through.
 */
#include "levels/enemies/charlie_bullet.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/animation/animation_setup.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "hero/combat/shootable.h"
#include "hero/movement/player_movement.h"
#include "levels/level_messages.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {

namespace {

constexpr float kShortestDirection = 0.00001f;
// The sideways and upward kick of a deflection; the upward one is a whole number from 4 to 9.
constexpr float kDeflectSideways = 10.0f;
constexpr int kDeflectUpMin = 4;
constexpr int kDeflectUpMax = 9;

// A vector too short to have a usable direction gives zero instead of a division by almost
// nothing, so a bullet fired at its own position gets no velocity.
engine::Vector3 Direction(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length < kShortestDirection ? engine::Vector3(0.0f) : v / length;
}

// The state of the animation's default clip, or null.
engine::AnimationState* DefaultClipState(engine::Animation* animation) {
  const engine::AnimationClip* clip = animation ? Live(animation->clip) : nullptr;
  return clip ? animation->GetState(clip->name()) : nullptr;
}

}  // namespace

float CharlieBullet::lastTimeWarningBeep = 0.0f;

namespace {
// The beep clock is static and outlives the bullets. A stamp from an earlier world that lay ahead
// of the current time would keep the beeps silent until the clock had passed it.
const engine::ResetOnWorld g_resetBeepClock([] { CharlieBullet::lastTimeWarningBeep = 0.0f; });
}  // namespace

// The collider may sit on a child, so layer changes go to its object and not to the bullet's own.
// Null when the collider is not live.
engine::GameObject* CharlieBullet::ColliderObject() const {
  const engine::Collider* collider = Live(bulletCollider);
  return collider ? collider->gameObject() : nullptr;
}

// Fills in just the references that scene data left empty, so an assigned one wins over the
// search.
void CharlieBullet::Awake() {
  if (!effectSpawn.IsSet()) effectSpawn = engine::Ref<engine::Transform>(transform());
  if (!bulletCollider.IsSet())
    bulletCollider = engine::Ref<engine::Collider>(gameObject()->GetComponentInChildren<engine::Collider>(true));
  if (!rigidbodyNode.IsSet()) rigidbodyNode = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  if (!animationNode.IsSet()) animationNode = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  // Read before any deflection can change the layer; DestroyBullet puts this value back.
  if (const engine::GameObject* object = ColliderObject()) defaultLayer = object->layer();
  if (const std::vector<int> layers = LayerMaskUtility::MaskToIndcies(bulletDeflectionLayer.value); !layers.empty())
    deflectionLayer = layers.front();
}

void CharlieBullet::ShootAt(engine::Vector3 targetPosition, engine::Vector3 targetVelocity,
                            engine::Ref<PlayerMovement> movement) {
  playerMovement = movement;
  // A bullet from the pool still carries the values of its last flight; clearing this flag allows
  // DestroyBullet to work again.
  destroyed = false;
  beepDelay = warningBeepTime;
  deflectTime = engine::Time::time() + deflectionTimer;

  const engine::Vector3 position = transform()->position();
  const float distance = glm::length(targetPosition - position);
  // A bullet too slow to arrive within timeToPlayer goes halfway to the speed it would need.
  const float needed = distance / timeToPlayer;
  // At speed 10 over a distance of 30 with timeToPlayer 1, the needed speed is 30, so the bullet
  // flies at 20 and is predicted to take 1.5 seconds. A bullet at speed 40 is already fast enough
  // and keeps its 40, since max returns its own speed.
  adjustedSpeed = speed + (std::max(speed, needed) - speed) * 0.5f;
  predictedFlightTime = predictedFlightTimeLeft = distance / adjustedSpeed;
  // For a zero distance the inverse keeps its previous value instead of becoming infinite.
  if (predictedFlightTime > 0.0f) inversePredictedFlightTime = 1.0f / predictedFlightTime;

  // Lead along x only: the hero runs sideways.
  const engine::Vector3 aim = targetPosition + engine::Vector3(targetVelocity.x * predictedFlightTime, 0.0f, 0.0f);
  // With a flight of 1.5 seconds and a target moving at 4 along x, the aim shifts by 6. The
  // prediction uses the distance without this lead, so the moment of arrival is an estimate.
  const engine::Vector3 velocity = Direction(aim - position) * adjustedSpeed;
  if (engine::Rigidbody* body = Live(rigidbodyNode)) {
    body->SetVelocity(velocity);
    // Spin and drag left from an earlier use would bend or slow the new flight.
    body->SetAngularVelocity(engine::Vector3(0.0f));
    body->drag = 0.0f;
  }
  // A zero velocity gives no direction to look in, so the rotation is left alone.
  if (glm::length(velocity) > 0.0f) transform()->LookAt(position + velocity);
  lifeTimer = lifeTime;

  engine::AnimationClip* flight = Live(flightPathAnimation);
  if (engine::Animation* animation = Live(animationNode); flight && animation) {
    // The clip is stretched over the flight: one of 3 seconds on a flight of 1.5 plays at speed 2.
    // It is added once and found again on later flights, and Sample applies its first pose now
    // instead of at the next animation update.
    animation->Stop();
    if (!animation->GetState(flight->name())) animation->AddClip(flight, flight->name());
    animation->Play(flight->name());
    if (engine::AnimationState* state = animation->GetState(flight->name()))
      state->SetSpeed(state->length() / predictedFlightTime);
    animation->Sample();
  }
  // Replaces the life time set above, so that Update ends the bullet at the predicted arrival,
  // with its collision effect.
  if (dieAtEndOfFlightTime) lifeTimer = predictedFlightTime;
}

// Points the warning's follower at the bullet and fits what is left of its clip to the flight: a
// clip of 2 seconds with 0.5 played and a flight of 1.5 runs at speed 1. A null effect changes
// nothing, and an effect without a follower or an animation setup is still kept, to be returned
// with the bullet.
void CharlieBullet::SetDangerEffect(engine::GameObject* effect) {
  if (!effect) return;
  dangerEffect = engine::Ref<engine::GameObject>(effect);
  if (FollowXYZ* follow = effect->GetComponent<FollowXYZ>()) {
    follow->followObject = effectSpawn;
    follow->SetEnabled(true);
    follow->smoothingWeight = predictedFlightTime > 0.0f ? 0.05f : 0.0f;
    dangerFollow = engine::Ref<FollowXYZ>(follow);
  }
  if (const AnimationSetup* setup = effect->GetComponent<AnimationSetup>()) {
    // The setup's animation is preferred; if it is not live, the one on the effect itself is
    // taken.
    dangerAnimation = Live(setup->animationComponent) ? setup->animationComponent
                                                      : engine::Ref<engine::Animation>(effect->GetComponent<engine::Animation>());
  }
  // The warning's animation ends when the bullet arrives.
  if (engine::AnimationState* state = DefaultClipState(Live(dangerAnimation)); state && predictedFlightTime > 0.0f)
    state->SetSpeed((state->length() - state->time()) / predictedFlightTime);
}

// Safe to repeat, which Update relies on by calling it each frame once the predicted time is over:
// the cleared reference makes later calls return at once.
void CharlieBullet::DestroyDangerEffect() {
  if (!dangerEffect.IsSet()) return;
  // SetDangerEffect changed this speed, and the pooled warning would keep it for its next use.
  if (engine::AnimationState* state = DefaultClipState(Live(dangerAnimation))) state->SetSpeed(1.0f);
  if (engine::GameObject* effect = Live(dangerEffect)) ObjectPoolManager::DestroyPooled(effect);
  dangerEffect.Reset();
  dangerFollow.Reset();
  dangerAnimation.Reset();
}

void CharlieBullet::DestroyBullet() {
  // A hit, a shot and an expired timer can fall close together; without this check the object
  // would go to the pool more than once.
  if (destroyed) return;
  destroyed = true;
  // Undoes the layer change of a deflection, or the next flight would start on the deflection
  // layer.
  if (engine::GameObject* object = ColliderObject()) object->SetLayer(defaultLayer);
  ObjectPoolManager::DestroyPooled(gameObject());
}

// DestroyBullet alone leaves the warning where it is, so both are ended here.
void CharlieBullet::DestroyAll() {
  DestroyDangerEffect();
  DestroyBullet();
}

// Spawns from the pool without rotation, at the bullet's own position if the effect point is gone.
// A null template spawns nothing, so effects and callouts are optional.
void CharlieBullet::SpawnAtEffectPoint(const engine::GameObject* templ) {
  if (!templ) return;
  const engine::Transform* at = Live(effectSpawn);
  ObjectPoolManager::InstantiatePooled(templ, (at ? at : transform())->position(), glm::identity<engine::Quaternion>());
}

void CharlieBullet::SpawnCollisionEffect() { SpawnAtEffectPoint(Live(collisionEffect)); }

void CharlieBullet::SpawnCallout(engine::GameObject* callout) { SpawnAtEffectPoint(callout); }

void CharlieBullet::Update() {
  const float dt = engine::Time::deltaTime();
  lifeTimer -= dt;
  predictedFlightTimeLeft -= dt;
  // The weight falls from 0.1 toward 0: with 1 second left of 2 it is 1 * 0.5 * 0.1 = 0.05. Past
  // the predicted arrival the warning goes, though the bullet may fly on until lifeTimer runs out.
  if (predictedFlightTimeLeft > 0.0f) {
    // The warning holds on tighter as the bullet nears the aim point.
    if (FollowXYZ* follow = dangerEffect.IsSet() ? Live(dangerFollow) : nullptr)
      follow->smoothingWeight =
          std::clamp(predictedFlightTimeLeft * inversePredictedFlightTime * 0.1f, 0.0f, 1.0f);
  } else {
    DestroyDangerEffect();
  }
  if (lifeTimer <= 0.0f) {
    // A bullet that merely outlives its life time disappears without an effect.
    if (dieAtEndOfFlightTime) SpawnCollisionEffect();
    DestroyDangerEffect();
    DestroyBullet();
  }
  if (warningBeeps) {
    // With a beepDelay of 0.5 the gap is 0.25 seconds halfway through the flight; near the end
    // minBeepTime takes over, also once the time left is negative. A beep from one bullet restarts
    // the gap for the others, as the stamp is shared.
    const float now = engine::Time::time();
    // Beeps quicken as the bullet closes in.
    if (now - lastTimeWarningBeep >
        std::max(minBeepTime, beepDelay * predictedFlightTimeLeft * inversePredictedFlightTime)) {
      if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
      lastTimeWarningBeep = now;
    }
  }
}

void CharlieBullet::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Collider* other = Live(collision.collider);
  Shootable* shootable = other ? other->gameObject()->GetComponent<Shootable>() : nullptr;
  // Running into something without a Shootable does not end the flight here.
  if (!shootable) return;
  OnShotParameters hit;
  // Without contacts the point keeps its default value.
  if (!collision.contacts.empty()) hit.point = collision.contacts.front().point;
  const engine::Rigidbody* body = Live(rigidbodyNode);
  hit.direction = Direction(body ? body->velocity() : engine::Vector3(0.0f));
  hit.damageType = DamageType::Bullet;
  hit.countAccuracy = false;
  shootable->Shot(hit);
  SpawnCollisionEffect();
  DestroyDangerEffect();
  DestroyBullet();
}

void CharlieBullet::OnShot(OnShotParameters& parameters) {
  // An explosion intercepts any bullet, whatever explodeOnShot and deflectable say; other damage
  // needs the flag.
  if (explodeOnShot || parameters.damageType == DamageType::Explosion) {
    SpawnCollisionEffect();
    SpawnCallout(Live(interceptionCallout));
    DestroyDangerEffect();
    DestroyBullet();
    return;
  }
  // A bullet fired at time 10 with a deflectionTimer of 0.05 can be deflected just after 10.05;
  // earlier shots have no effect on it.
  if (!deflectable || !(deflectTime < engine::Time::time())) return;
  engine::Rigidbody* body = Live(rigidbodyNode);
  engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0.0f);
  // The kick is added to the current velocity and leaves z alone: (0, 0, -20) can become (10, 6,
  // -20).
  velocity.x += engine::Random::value() > 0.5f ? -kDeflectSideways : kDeflectSideways;
  // The upper end of the integer range is exclusive, so the 1 added here lets 9 come up.
  velocity.y += static_cast<float>(engine::Random::Range(kDeflectUpMin, kDeflectUpMax + 1));
  if (body) body->SetVelocity(velocity);
  transform()->LookAt(transform()->position() + velocity);
  // Collisions follow the deflection layer from here until DestroyBullet restores the normal one.
  if (engine::GameObject* object = ColliderObject()) object->SetLayer(deflectionLayer);
  SpawnCallout(Live(deflectionCallout));
  ReportRunningDeflect();
}

void CharlieBullet::ReportRunningDeflect() {
  if (const PlayerMovement* movement = Live(playerMovement); movement && movement->state == MovementState::Run)
    InGameAchievementManager::ReportAchievement("running_deflect_1", 1);
}

void RegisterCharlieBulletClass() {
  using B = CharlieBullet;
  // The range also protects ShootAt, which divides by adjustedSpeed: that value is at least speed,
  // so it stays above zero.
  engine::ClassDB::Class<B, Bullet>("CharlieBullet")
      // Metres a second: a bullet that stands still or crosses the level in one frame is damaged content.
      .Field("speed", &B::speed, engine::FieldRange::Above(0.0, 10000.0))
      .Field("lifeTime", &B::lifeTime)
      .Field("timeToPlayer", &B::timeToPlayer)
      .Field("collisionEffect", &B::collisionEffect)
      .Field("effectSpawn", &B::effectSpawn)
      .Field("bulletCollider", &B::bulletCollider)
      .Field("dangerEffect", &B::dangerEffect)
      .Field("dangerAnimation", &B::dangerAnimation)
      .Field("dangerFollow", &B::dangerFollow)
      .Field("lifeTimer", &B::lifeTimer)
      .Field("inversePredictedFlightTime", &B::inversePredictedFlightTime)
      .Field("predictedFlightTime", &B::predictedFlightTime)
      .Field("predictedFlightTimeLeft", &B::predictedFlightTimeLeft)
      .Field("bulletDeflectionLayer", &B::bulletDeflectionLayer)
      .Field("deflectionLayer", &B::deflectionLayer)
      .Field("deflectable", &B::deflectable)
      .Field("explodeOnShot", &B::explodeOnShot)
      .Field("deflectionCallout", &B::deflectionCallout)
      .Field("interceptionCallout", &B::interceptionCallout)
      .Field("defaultLayer", &B::defaultLayer)
      .Field("deflectionTimer", &B::deflectionTimer)
      .Field("deflectTime", &B::deflectTime)
      .Field("flightPathAnimation", &B::flightPathAnimation)
      .Field("dieAtEndOfFlightTime", &B::dieAtEndOfFlightTime)
      .Field("rigidbodyNode", &B::rigidbodyNode)
      .Field("animationNode", &B::animationNode)
      .Field("warningBeepTimeDecay", &B::warningBeepTimeDecay)
      .Field("warningBeepTime", &B::warningBeepTime)
      .Field("warningBeeps", &B::warningBeeps)
      .Field("beepDelay", &B::beepDelay)
      .Field("minBeepTime", &B::minBeepTime)
      .Field("adjustedSpeed", &B::adjustedSpeed)
      .Field("destroyed", &B::destroyed)
      .Field("playerMovement", &B::playerMovement)
      .Method("ShootAt", &B::ShootAt)
      .Method("SetDangerEffect", &B::SetDangerEffect)
      .Method("DestroyDangerEffect", &B::DestroyDangerEffect)
      .Method("DestroyBullet", &B::DestroyBullet)
      .Method("DestroyAll", &B::DestroyAll)
      .Method("SpawnCollisionEffect", &B::SpawnCollisionEffect)
      .Method("SpawnCallout", &B::SpawnCallout)
      .Method("OnShot", &B::OnShot)
      .Method(level_messages::kOnEndOfLevelAutoPool, &B::OnEndOfLevelAutoPool);
}

}  // namespace game
