#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera_math.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Material;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class InputData;
class SharedParticleEmitter;
class StatCounter;

// A gun template's component: the weapon's data and its own behaviour. It keeps the HUD's clip and
// reserve counters, decides whether the hero may fire now (warm-up, rate of fire, semi-automatic
// taps), scatters the shot rays, recoils and recovers, warms up and cools down, flashes its muzzle
// and refills its clip.
class PlayerGun : public engine::Behaviour {
 public:
  using WeaponType = game::WeaponType;
  using ProjectileType = game::ProjectileType;

  // Scene data.
  std::string displayName = "PISTOL";
  WeaponType weaponType = WeaponType::Pistol;
  std::int32_t level = 0;
  float damage = 1.0f;
  bool powerWeapon = false;
  std::int32_t roundsPerClip = 30;
  std::int32_t clipsLeft = 0;
  float rateOfFire = 4.0f;  // shots per second
  bool automatic = false;
  bool infinateAmmo = true;
  std::int32_t burstNumber = 1;
  float burstSpread = 0.0f;  // degrees
  float spread = 0.0f;       // degrees
  float recoilPercentagePerBullet = 0.3f;
  float recoilRecoverySpeed = 1.0f;
  float minSpread = 0.0f;  // degrees
  float reloadDelay = 0.3f;
  bool longReload = false;
  float autoAimMultiplier = 1.0f;
  float bulletAimMultiplier = 2.0f;
  float bulletForce = 1.0f;
  bool canShootDangerBullets = true;
  float warmUpTime = 0.0f;
  float coolDownTime = 0.0f;
  bool reloadAfterCoolDown = false;
  engine::Ref<engine::GameObject> pickUp;
  engine::Ref<engine::GameObject> muzzleFlashEffect;
  engine::Ref<engine::Texture> screenHitTexture;
  engine::Ref<engine::Material> screenHitMaterial;
  engine::Ref<engine::Texture> charlieHitTexture;
  engine::Ref<engine::Material> charlieHitMaterial;
  std::string muzzleFlashLocatorName = "MuzzleFlash_Locator";
  engine::Ref<engine::AudioClip> fireSound;
  std::vector<engine::Ref<engine::AudioSource>> fireSources;
  engine::Ref<engine::AudioClip> emptyFireSound;
  engine::Ref<engine::AudioClip> reloadSound;
  engine::Ref<engine::AudioSource> reloadSource;
  engine::Ref<engine::AudioSource> warmUpAudio;
  float warmUpMinPitch = 1.0f;
  float warmUpMaxPitch = 1.0f;
  engine::Ref<engine::AnimationClip> warmUpAnimation;
  engine::Ref<engine::AnimationClip> muzzleFlashLightAnimation;
  // Driven by the flash clip; pushed into the flash material while that clip plays.
  engine::Color muzzleFlashLightColour{0.0f, 0.0f, 0.0f, 0.0f};
  std::string muzzleFlashColourVariableName;
  engine::Ref<engine::Texture> muzzleFlashTexture;
  std::string flashTextureVariableName;
  engine::Ref<engine::AudioClip> bonusBulletSound;
  engine::Ref<engine::Animation> bonusAnimationNode;
  engine::Ref<engine::AnimationClip> bonusAnimationOn;
  engine::Ref<engine::AnimationClip> bonusAnimationOff;
  ProjectileType projectileType = ProjectileType::InstantRay;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::GameObject> bulletTracer;
  engine::Ref<engine::GameObject> bonusBulletTracer;

  // Run-time state.
  float bulletRecoil = 0.0f;
  float warmUp = 0.0f;
  std::int32_t warmingUp = 0;  // frame of the last WarmUp
  engine::Ref<StatCounter> clipAmmoLeft;
  engine::Ref<StatCounter> reserveAmmoLeft;
  float fireInterval = 0.25f;
  float lastFired = 0.0f;
  std::int32_t lastFiredFrame = 0;
  std::int32_t shotCount = 0;
  // A burst is under way: later shots step `lastFired` by the interval so a frame can catch up.
  bool shooting = false;
  std::string cachedMuzzleFlashAnimationName;
  std::string cachedWarmUpAnimationName;
  std::string bonusAnimationOnName;
  std::string bonusAnimationOffName;
  engine::Ref<engine::Material> flashMaterial;
  engine::Ref<engine::Texture> originalTexture;
  engine::Ref<SharedParticleEmitter> bulletCasingEffect;
  engine::Ref<engine::Transform> muzzleFlashNode;
  engine::Ref<engine::GameObject> currentMuzzleFlash;
  // Reused by every GetShotRays.
  std::vector<engine::Ray> shotRays;

  [[nodiscard]] float BulletRecoil() const { return bulletRecoil; }
  [[nodiscard]] float WarmUpValue() const { return warmUp; }
  [[nodiscard]] float LastFired() const { return lastFired; }
  [[nodiscard]] float TimeSinceLastShot() const;
  [[nodiscard]] const std::string& BonusAnimationOnName() const { return bonusAnimationOnName; }
  [[nodiscard]] const std::string& BonusAnimationOffName() const { return bonusAnimationOffName; }
  [[nodiscard]] engine::Transform* MuzzleFlashNode() const;
  [[nodiscard]] std::int32_t ClipAmmoLeft() const;
  // The largest 32-bit integer while the reserve is infinite.
  [[nodiscard]] std::int32_t TotalAmmoLeft() const;
  [[nodiscard]] bool NeedsReload() const;
  [[nodiscard]] bool CanReload() const;
  [[nodiscard]] bool Warm() const { return warmUp > 0.0f; }

  void ResetGunAmmo();
  // One frame of warming up or cooling down.
  void WarmUp();
  void CoolDown();
  void SetScreenEffects();
  void SetFlashMaterial(engine::Material* material);
  void Reload();
  // Unclaimed and touching (Began, Moved or Stationary).
  [[nodiscard]] static bool ShouldFire(const InputData& input);
  // Twice the full-rate interval cold, the full-rate one warm, 0.75 of it in hero time; infinite
  // at a rate of fire of 0.
  [[nodiscard]] float GetWarmUpFireInterval(bool heroTimeActive) const;
  [[nodiscard]] bool CanFire(const InputData& input, bool heroTimeActive) const;
  void FireEmpty(bool heroTimeActive);
  // The direction turned by up to `spread` degrees about x, then about y.
  [[nodiscard]] static engine::Vector3 Scatter(const engine::Vector3& direction, float spread);
  // The rays of one pass: the first scattered by the recoil, the rest of the burst by its spread.
  // The list is the gun's own, refilled by the next call.
  [[nodiscard]] virtual const std::vector<engine::Ray>& GetShotRays(const engine::Ray& aimRay, const engine::Camera* cam,
                                                             float spreadFactor, float burstSpreadFactor);
  void Fire(bool bonusBullets, bool heroTimeActive);
  // WarmUp ran in this frame or the frame before.
  [[nodiscard]] bool WarmingUp() const;
  void StoppedShooting() { shooting = false; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::AnimationState* FlashState() const;
  void RestoreFlashTexture();
  // The warm-up sound's pitch and volume and the warm-up clip's speed follow `warmUp`; warming
  // up starts the sound, cooling down to 0 stops it.
  void FollowWarmUp(bool startSound);
  // Steps `lastFired` for one more shot or click of a burst, or starts the burst.
  void StepLastFired(bool heroTimeActive);
};

void RegisterPlayerGunClass();

}  // namespace game
