#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerMovement;

// An enemy's sprays. A "PrepareShot" event of the shoot clip starts one: a random number of shots
// at a fixed rate, the first after a lead time. The first may be a danger shot: a warning shows at
// the muzzle and the danger bullet flies straight at the aim point, carrying the warning along;
// the others are harmless bullets scattered around it. The game mode's difficulty ramp shortens
// the lead and raises the danger chance. A shot due while the warning point is off screen is
// skipped but still counts.
class CharlieShooting final : public engine::Behaviour {
 public:
  // Scene data; the references are found at creation when empty.
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> heroNode;
  engine::Ref<engine::Transform> bulletSpawn;
  engine::Ref<engine::GameObject> bulletPrefab;
  engine::Ref<engine::GameObject> dangerEffect;
  engine::Ref<engine::Transform> dangerEffectSpawn;
  engine::Ref<engine::GameObject> dangerBulletPrefab;
  float dangerShotPercentage = 0.0f;
  engine::Ref<engine::GameObject> muzzleFlashEffect;
  engine::Vector3 inaccuracy{0.0f};
  // Spray size range, upper end excluded.
  std::int32_t maxBulletsPerSpray = 1;
  std::int32_t minBulletsPerSpray = 1;
  std::int32_t bulletsPerBurst = 1;
  float bulletsPerSecond = 1.0f;
  engine::Ref<engine::AnimationClip> shootDetailAnimation;
  std::int32_t bulletsLeftInSpray = 1;
  float dangerEffectLength = 0.5f;
  // 0: every "PrepareShot" event starts a spray; otherwise only those carrying this index.
  std::int32_t prepareShotIndex = -1;
  bool firstShotAlwaysDangerShot = false;
  float bulletSpawnRotation = 0.0f;
  float modeDifficultyScale = 1.0f;
  // Run-time state.
  engine::Ref<PlayerMovement> playerMovement;
  float shotDelay = 0.0f;
  engine::Ref<engine::Transform> dynamicBin;
  bool canDangerShoot = true;
  engine::Ref<engine::GameObject> dangerEffectInstance;
  bool hadDangerEffect = false;
  engine::Ref<engine::Camera> cam;
  bool hasShot = false;

  [[nodiscard]] bool HasShot() const { return hasShot; }
  [[nodiscard]] bool HadDangerEffectOnDeath() const { return dangerEffectInstance.IsSet() || hadDangerEffect; }
  // A further shot of the current spray is scheduled.
  [[nodiscard]] bool IsShooting() const;

  void PrepareShot(std::int32_t index);
  void PrepareShotInternal();
  void ShootHarmless();
  void ShootDanger();
  [[nodiscard]] float GetShotDelay() const;
  [[nodiscard]] bool IsDangerShot() const;
  // Inside the camera's viewport on x and y, ends included; depth is not tested.
  [[nodiscard]] bool IsOnScreen(const engine::Vector3& point) const;
  void SpawnDangerShotWarning();
  void SafelyRemoveDangerEffect();
  engine::GameObject* SpawnBullet(engine::GameObject* templ, bool dangerShot);
  void OnKill(bool killed);

  void Awake() override;

 private:
  [[nodiscard]] std::int32_t DrawSpraySize() const;
  [[nodiscard]] bool WarningPointOnScreen() const;
  void SpawnMuzzleFlash();
  // Unparents the held warning, gives it back to the pool and holds nothing.
  void ReturnWarning();
};

void RegisterCharlieShootingClass();

}  // namespace game
