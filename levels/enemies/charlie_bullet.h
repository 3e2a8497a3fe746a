#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"
#include "levels/enemies/bullet.h"

namespace engine {
class Animation;
class AnimationClip;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class FollowXYZ;

// An enemy's pooled bullet. It flies at the aim point, pulled toward reaching it in
// `timeToPlayer`, optionally carrying the danger warning along; it hurts whatever shootable it
// runs into (the hero's cover decides by layers whether it can), and the hero can shoot it down
// (intercept) or knock it away (deflect). It goes back to the pool once per flight.
class CharlieBullet final : public Bullet {
 public:
  // Scene data.
  float speed = 1.0f;
  float lifeTime = 10.0f;
  float timeToPlayer = 1.0f;
  engine::Ref<engine::GameObject> collisionEffect;
  // Where effects and callouts appear and what a carried warning follows; own transform when empty.
  engine::Ref<engine::Transform> effectSpawn;
  // The collider whose object changes layer; the first in the children when empty.
  engine::Ref<engine::Collider> bulletCollider;
  // Run-time state.
  engine::Ref<engine::GameObject> dangerEffect;
  engine::Ref<engine::Animation> dangerAnimation;
  engine::Ref<FollowXYZ> dangerFollow;
  float lifeTimer = 0.0f;
  float inversePredictedFlightTime = 1.0f;
  float predictedFlightTime = 0.0f;
  float predictedFlightTimeLeft = 0.0f;
  // Scene data.
  engine::LayerMask bulletDeflectionLayer;
  std::int32_t deflectionLayer = 0;
  bool deflectable = false;
  bool explodeOnShot = false;
  engine::Ref<engine::GameObject> deflectionCallout;
  engine::Ref<engine::GameObject> interceptionCallout;
  std::int32_t defaultLayer = 0;
  // A bullet cannot be deflected this soon after it was fired.
  float deflectionTimer = 0.05f;
  float deflectTime = 0.0f;
  engine::Ref<engine::AnimationClip> flightPathAnimation;
  bool dieAtEndOfFlightTime = false;
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  engine::Ref<engine::Animation> animationNode;
  // Carried; nothing reads it.
  float warningBeepTimeDecay = 0.9f;
  float warningBeepTime = 0.5f;
  bool warningBeeps = false;
  float beepDelay = 0.0f;
  // All bullets share one beep clock.
  static float lastTimeWarningBeep;
  float minBeepTime = 0.1f;
  float adjustedSpeed = 0.0f;
  bool destroyed = false;
  engine::Ref<PlayerMovement> playerMovement;

  [[nodiscard]] float GetSpeed() override { return speed; }
  void ShootAt(engine::Vector3 targetPosition, engine::Vector3 targetVelocity,
               engine::Ref<PlayerMovement> movement) override;
  [[nodiscard]] float AdjustedSpeed() const { return adjustedSpeed; }
  // The bullet takes over a warning and times its animation to end on arrival.
  void SetDangerEffect(engine::GameObject* effect);
  void DestroyDangerEffect();
  void DestroyBullet();
  void DestroyAll();
  void SpawnCollisionEffect();
  void SpawnCallout(engine::GameObject* callout);
  // The hero hit the bullet.
  void OnShot(OnShotParameters& parameters);
  void OnEndOfLevelAutoPool() { DestroyBullet(); }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void SpawnAtEffectPoint(const engine::GameObject* templ);
  [[nodiscard]] engine::GameObject* ColliderObject() const;
  // "running_deflect_1" when the hero was running.
  void ReportRunningDeflect();
};

void RegisterCharlieBulletClass();

}  // namespace game
