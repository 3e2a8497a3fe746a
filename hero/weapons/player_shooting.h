#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/animation_state_ref.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_math.h"
#include "hero/weapons/weapon_types.h"

namespace engine {
class Animation;
class AnimationClip;
class Camera;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class AccuracyCounter;
class BulletTracerAnchor;
class Equipment;
class Health;
class InfoMessage;
class InputData;
class PCCustomCursor;
class PlayerAnimation;
class PlayerGun;
class PlayerMovement;
class Shootable;

// The hero's trigger finger. Every frame it reads the first touch of the frame's input list and,
// while that touch is unclaimed and down, turns the hero's arm toward it, warms the gun up and
// fires as many shots as the gun's timing allows, each pass searching what its rays hit. It owns
// the gun in the hero's hand, reloads it through a routine that survives the level end's disable,
// swaps in the default gun when the ammunition is spent, and switches the bonus-bullet and
// hero-time modes that change how shots go.
class PlayerShooting final : public engine::Behaviour {
 public:
  // The aim ray through the touch and one shot ray of the pass.
  struct RayPair {
    RayPair(const engine::Ray& aim, const engine::Ray& shot) : aimRay(aim), shotRay(shot) {}
    engine::Ray aimRay;
    engine::Ray shotRay;
  };

  static constexpr float kNoDistance = std::numeric_limits<float>::max();

  // Scene data.
  engine::Ref<engine::Camera> cam;
  engine::LayerMask playerShootableLayers;
  engine::LayerMask charlieLayers;
  engine::LayerMask noAutoAimCharlieLayers;
  engine::LayerMask dangerBulletLayers;
  float bulletRadiusCharlie = 0.5f;
  float secondaryBulletRadiusCharlie = 0.5f;
  float bulletForce = 15.0f;
  float upForce = 10.0f;
  float jumpBlockTime = 0.2f;
  engine::Ref<engine::GameObject> startingGun;
  bool useStartingGun = true;
  engine::Ref<engine::GameObject> defaultGun;
  float aimTime = 0.5f;
  bool autoReload = false;
  bool overrideAimTimeWithAnimationLength = false;
  std::string gunAttachNodeName = "Wrist_Right";
  std::string muzzleFlashMaterialRendererName = "Hip";
  std::string infoMessageReloadText = "Reload";
  std::string infoMessageOutOfAmmoText = "Ammo Out";
  bool activated = true;
  float spreadFactor = 1.0f;
  engine::Ref<engine::AnimationClip> recoilDetailAnimation;
  engine::Ref<engine::Animation> recoilAnimationNode;
  engine::Ref<engine::AnimationClip> aimRotationAnimation;
  engine::Ref<engine::AnimationClip> aimRotationPitchAnimation;
  engine::Ref<BulletTracerAnchor> bulletTracerAnchor;
  std::vector<engine::Ref<engine::AnimationClip>> blockingAnimation;
  float aimBlendTime = 0.1f;
  engine::Ref<PlayerAnimation> playerAnimation;
  bool bonusBulletsActive = false;
  float heroTimeSpreadFactor = 0.2f;

  // Run-time state.
  float platformCorrectedBulletRadius = 0.5f;
  float pitchTarget = 0.5f;
  float yawTarget = 0.5f;
  float pitchVelocity = 0.0f;
  float yawVelocity = 0.0f;
  bool jumpingPenalty = false;
  bool jumping = false;
  // Grows at the start of every reload; every shot record carries it.
  std::int32_t sprayID = 0;
  engine::Ref<InfoMessage> infoMessage;
  engine::Ref<engine::Renderer> muzzleFlashMaterialRenderer;
  engine::Ref<engine::Transform> gunAttachNode;
  // A reload that blocks shooting is running.
  bool reloading = false;
  engine::Ref<AccuracyCounter> accuracyCounter;
  engine::Ref<PCCustomCursor> pcCursor;
  engine::Ref<PlayerGun> currentGun;
  engine::Ref<engine::GameObject> currentGunTemplate;
  engine::Ref<Health> health;
  engine::Ref<PlayerMovement> playerMovement;
  bool pauseReload = false;
  bool initialised = false;
  engine::AnimationStateRef aimRecoilAnimationState;
  engine::AnimationStateRef aimRotationPitchAnimationState;
  bool heroTimeActive = false;
  float spread = 1.0f;
  engine::Ref<engine::GameObject> screenHitEffect;
  // Scratch lists of the hit search, emptied and refilled, never reallocated per pass.
  std::vector<engine::RaycastHit> charlieHitsList;
  std::vector<engine::RaycastHit> rayHitsList;

  // The newest one created.
  [[nodiscard]] static PlayerShooting* instance();
  // Whether the current gun of the newest one holds any ammunition.
  [[nodiscard]] static bool HasAmmo();

  [[nodiscard]] PlayerGun* CurrentGun() const;
  [[nodiscard]] engine::GameObject* CurrentGunTemplate() const;
  [[nodiscard]] engine::Transform* GunAttachNode() const;
  void SetGunAttachNode(engine::Transform* node);
  void SetActivated(bool value) { activated = value; }
  [[nodiscard]] bool HeroTimeActive() const { return heroTimeActive; }
  [[nodiscard]] bool BonusBulletsActive() const { return bonusBulletsActive; }
  [[nodiscard]] bool CanAutoCollectCoins() const { return true; }

  void Initialise();
  void OnPostLoad() { Initialise(); }
  void OnEquippedTemplateChanged(Equipment* equipment);
  void InitialiseGun(engine::GameObject* newGun);
  void HideGun();
  void ShowGun();
  void ActivateBonusBullets();
  void StartBonusBulletEffects();
  void DeactivateBonusBullets();
  void ActivateHeroTime();
  void DeactivateHeroTime();
  [[nodiscard]] bool IsOnScreen() const;
  [[nodiscard]] static bool PlayerWantsToShoot(const InputData& input);

  void Aim(const engine::Vector3& aimAtScreenLocation);
  void AimOver();
  void AutoReload();
  void JumpPenaltyOver() { jumpingPenalty = false; }
  engine::Routine ReloadCurrentGun(bool automaticReload);

  // One firing pass along the aim ray through the touch; true when it fired the gun.
  bool ShootRays(const engine::Ray& aimRay);
  // Appends what a shot along `ray` meets, in the order it is to be tried, and moves the best
  // guess of where the shot lands.
  void GetRayHitsList(std::vector<engine::RaycastHit>& hits, float& bestGuessDistance, const engine::Ray& ray,
                      float length, float autoAimRadius, float spread, bool powerWeapon);
  void ShootInstantRay(const engine::RaycastHit& hitInfo, const engine::Ray& ray, Shootable* shootable,
                       std::int32_t shotCount, const engine::GameObject* bulletTracer, float damage,
                       float weaponForce, WeaponType weaponType, const engine::Vector3& origin,
                       const engine::GameObject* screenHit,
                       const engine::Vector3& screenHitPosition, float timeSinceShot, bool autoPickupCoins,
                       bool jumped, bool bonusShot, bool& wasAccurate);
  void ShootInstantBallistic(const engine::RaycastHit& hitInfo, Shootable* shootable,
                             const engine::GameObject* bulletTracer, const engine::Vector3& origin);
  void ShootBallistic(const engine::Vector3& ballisticTarget, Shootable* shootable);
  void ShootBullet(const engine::Vector3& ballisticTarget, Shootable* shootable);
  void Fire();

  // Messages to the hero.
  void OnKill(bool gameOver);
  void OnRespawn(bool replenishHealth);
  void OnRespawnAnimationOver();
  void OnBlockingAnimationStart();
  void OnBlockingAnimationEnd();
  void OnJump();
  void OnGrounded();

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // The shots of one held touch this frame, until the gun may fire no more or a pass fires nothing.
  void FiringLoop(const InputData& input);
  void SmoothAim();
  [[nodiscard]] bool BlockingClipPlays() const;
  void StopShooting();
  void SetAimStates(float pitch, float yaw);
  // The gun's projectile from the pool at the muzzle, unrotated; null without one.
  [[nodiscard]] engine::GameObject* SpawnProjectileAtMuzzle() const;

  // Scratch list of the queries inside the hit search.
  std::vector<engine::RaycastHit> queryHits_;
};

void RegisterPlayerShootingClass();

}  // namespace game
