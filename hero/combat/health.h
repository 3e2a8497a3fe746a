#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class BlinkerParameters;
class ComboCounter;

// The hit points of everything that can be hurt. It takes damage records, tells its object and its
// kill listeners about every hit ("OnDamaged"), kills its owner when the points run out ("OnKill"),
// and once the death clip, blink and extra delay have played out performs the death option
// ("OnDeath", then deactivate, respawn, destroy or nothing). It counts invincibility requests and
// keeps the static list of enabled healths (the hero's aside) for the distance query.
class Health final : public engine::Behaviour {
 public:
  using DamageType = game::DamageType;
  using DeathOptions = game::DeathOptions;
  using OnDamagedParameters = game::OnDamagedParameters;

  static constexpr float MIN_HEALTH_DISTANCE = 80.0f;
  static constexpr float DEFAULT_DISTANCE = std::numeric_limits<float>::max();

  // Scene data.
  float maxHealth = 1.0f;
  float startingHealth = 1.0f;
  engine::Ref<engine::GameObject> damageEffect;
  engine::Ref<engine::GameObject> deathEffect;
  bool spawnDamageEffectOnShotPoint = false;
  engine::Ref<BlinkerParameters> blinkerParameters;
  engine::Ref<engine::AnimationClip> deathAnimation;
  engine::Ref<engine::AnimationClip> hurtAnimation;
  bool stopAnimationsOnDeath = false;
  engine::Ref<engine::Animation> deathAnimationNode;
  bool isKinematicOnDeath = false;
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  bool regenerateHealth = false;
  float regenerationDelay = 0.0f;  // read by nothing
  bool useRegenerationRate = false;
  float regenerationRate = 0.0f;  // hit points per second
  DeathOptions deathOption = DeathOptions::Deactivate;
  std::vector<engine::Ref<engine::GameObject>> killListeners;
  engine::Ref<engine::AudioClip> deathSound;
  std::vector<engine::Ref<engine::AudioClip>> deathSounds;
  engine::Ref<engine::AudioClip> hurtSound;
  bool playHurtAfterDeath = true;
  float pitchRangeMin = 1.0f;
  float pitchRangeMax = 1.0f;
  bool killComboOnDeath = false;
  bool finishComboOnDamage = false;
  float deathDelayAddition = 0.0f;
  // The distance to this owner counts as at least MIN_HEALTH_DISTANCE.
  bool useMinDistance = true;

  // Run-time state.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<ComboCounter> comboCounter;
  float health = 1.0f;
  float invincible = 0.0f;  // requests counted; no damage while above 0
  bool regenerating = false;

  [[nodiscard]] float HealthPoints() const { return health; }
  [[nodiscard]] bool IsInvincible() const { return invincible > 0.0f; }
  [[nodiscard]] bool Alive() const { return health > 0.0f; }

  // Applies one damage record and writes its `killed` and `healthLeft`.
  void DamageHealth(OnDamagedParameters& parameters);
  void Kill(engine::AnimationClip* deathAnim);
  // A kill without a hit: no "OnDamaged", no death sound.
  void ForceKill();
  // The death option; run as the delayed call "Death".
  void Death();
  void Heal(std::int32_t aid);
  void Invincible(bool invincible);
  void HealthBecomeInvincible() { Invincible(true); }
  void HealthBecomeVulnerable() { Invincible(false); }
  void OnRespawn(bool replenishHealth);
  void StartRegeneration() { regenerating = true; }
  void StopRegeneration() { regenerating = false; }
  void AddKillListener(engine::GameObject* listener);

  // The depth of the farthest enabled health on or within a screen of the camera's view, at least
  // MIN_HEALTH_DISTANCE for those that ask; DEFAULT_DISTANCE when none is. Computed once a frame.
  [[nodiscard]] static float GetFurthestActiveHealthDistance(const engine::Camera& camera);
  [[nodiscard]] static const std::vector<engine::Ref<Health>>& ActiveHealth();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // To the owner's object, then to each kill listener that exists; no receiver required.
  void SendToOwnerAndListeners(engine::Name message, const engine::Value& argument);
  // Through the pool, unrotated.
  static engine::GameObject* Spawn(const engine::GameObject* effect, const engine::Vector3& position);
  [[nodiscard]] engine::Vector3 BodyPosition() const;
  void PlayWithRandomPitch(engine::AudioSource& source, engine::AudioClip* clip) const;
};

void RegisterHealthClass();

}  // namespace game
