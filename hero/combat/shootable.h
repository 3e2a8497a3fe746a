#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "hero/combat/damage_types.h"

namespace engine {
class AudioClip;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class AccuracyCounter;
class ComboCounter;
class Health;

// Makes a collider hittable. Every hit of the game ends in `Shot` with a shot record: the hit is
// filtered, multiplied, shown and heard, counted for the combo and accuracy, announced as "OnShot"
// to the object and its ancestors, and handed as a damage record to the nearest Health above.
// Enemy targets are kept in a static list, in the order they were first enabled.
class Shootable : public engine::Behaviour {
 public:
  using VictomType = game::VictomType;
  using TargetType = game::TargetType;
  using OnShotParameters = game::OnShotParameters;

  // Scene data.
  bool isFriendly = false;
  engine::Ref<engine::GameObject> hitEffect;
  float hitEffectFowardOffset = 0.1f;
  engine::Ref<engine::GameObject> screenHitEffect;
  engine::Ref<engine::GameObject> aliveScreenHitEffect;
  engine::Ref<engine::AudioClip> hitSound;
  bool countInCombo = false;
  bool countTowardsAccuracy = false;
  float damageMultiplier = 1.0f;
  float explosionDamageDelay = 0.0f;
  float explosiveDamageMaxDistance = std::numeric_limits<float>::max();
  bool useBulletForce = true;
  float shootableDelay = 0.0f;
  engine::LayerMask delayedLayer;
  VictomType victomType = VictomType::Generic;
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  bool predictPositionOnShoot = false;
  bool seekable = false;
  bool immuneToPowerShots = false;
  bool soakTarget = true;

  // Run-time state.
  TargetType targetType;
  bool targetAdded = false;
  std::int32_t shootableDelayedLayer = 0;
  std::int32_t defaultLayer = 0;
  engine::Ref<Health> cachedHealth;
  engine::Ref<ComboCounter> comboCounter;
  engine::Ref<AccuracyCounter> accuracyCounter;
  // Reused for every hit: receivers copy what they keep.
  OnDamagedParameters damageParameters;
  engine::Ref<Health> parentHealth;
  bool solidObject = true;
  bool initialised = false;
  bool firstEnable = true;

  // One-time lookups: in the first frame, or at the first hit before it.
  virtual void Initialise();
  virtual void Shot(OnShotParameters& parameters);
  void TallyCombo(float damage);
  [[nodiscard]] bool TallyAccuracy();
  void SendDamageMessage(OnDamagedParameters& parameters, OnShotParameters& shotParameters);
  // Delivers copies of both records after the barrel delay: later hits reuse the originals.
  engine::Routine DelaySendDamageMessage(OnDamagedParameters parameters, OnShotParameters shotParameters);
  [[nodiscard]] engine::GameObject* GetScreenHitEffect() const;
  void SetDefaultLayer();

  [[nodiscard]] Health* GetHealth() const;
  [[nodiscard]] float HitEffectForwardOffset() const { return hitEffectFowardOffset; }
  [[nodiscard]] bool IsSolidObject() const { return solidObject; }
  [[nodiscard]] static const std::vector<engine::Ref<Shootable>>& Targets();
  static void ClearAllTargets();

  void OnEnable() override;
  void Start() override { Initialise(); }
};

void RegisterShootableClass();

}  // namespace game
