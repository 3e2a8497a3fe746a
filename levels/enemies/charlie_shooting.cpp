/*
 * Fires an enemy's sprays of bullets, some of them danger shots announced by a warning effect. An
 * animation event calls PrepareShot; PrepareShotInternal then decides the kind of shot, schedules
 * ShootDanger or ShootHarmless after the lead time, and schedules itself for the next shot until
 * the spray is used up. Both shooting methods create their bullets through SpawnBullet.
 * dangerEffectInstance owns the current warning from its spawn until it is handed to the danger
 * bullet or given back to the pool, and while it is set no new danger shot is chosen. OnKill
 * cancels what is still scheduled.
 */
#include "levels/enemies/charlie_shooting.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "levels/enemies/bullet.h"
#include "levels/enemies/charlie_bullet.h"
#include "levels/game_modes/game_mode_manager.h"

namespace game {

namespace {

// The ramp never takes more than this share of the lead time.
constexpr float kMostLeadTaken = 0.6f;

}  // namespace

void CharlieShooting::Awake() {
  engine::Animation* animation = gameObject()->GetComponentInChildren<engine::Animation>(true);
  if (engine::AnimationClip* detail = Live(shootDetailAnimation); detail && animation) {
    // The clip is added only if the animation has no state of that name yet.
    if (!animation->GetState(detail->name())) animation->AddClip(detail, detail->name());
    // On a layer of its own the clip can be restarted for each bullet with StopSameLayer without
    // stopping the clips on other layers.
    if (engine::AnimationState* state = animation->GetState(detail->name())) state->SetLayer(1);
  }
  // Here and below, references set in the scene data are kept and only empty ones are looked up.
  // For the muzzle the search covers direct children and takes the first match.
  if (!bulletSpawn.IsSet()) {
    for (engine::Transform* child : transform()->children()) {
      if (child->gameObject()->name() == "BulletSpawn") {
        bulletSpawn = engine::Ref<engine::Transform>(child);
        break;
      }
    }
    if (!bulletSpawn.IsSet()) engine::Log::Error("CharlieShooting.Start() There is no locatator to spawn bullets.");
  }
  // The cast gives null if the resource is missing or is not a game object, and ShootHarmless then
  // fires nothing.
  if (!bulletPrefab.IsSet())
    bulletPrefab = engine::Ref<engine::GameObject>(dynamic_cast<engine::GameObject*>(engine::Resources::Load("DefaultBullet")));
  if (!target.IsSet()) {
    target = engine::Ref<engine::GameObject>(CachedUniqueTagObjectMap::GetObject("CharlieAimNode"));
    if (!target.IsSet()) engine::Log::Error("CharlieShooting.Start() There is no target.");
  }
  if (!heroNode.IsSet()) {
    heroNode = engine::Ref<engine::GameObject>(CachedUniqueTagObjectMap::GetObject("Player"));
    if (!heroNode.IsSet()) engine::Log::Error("CharlieShooting.Start() There is no heroNode.");
    // Looked up only along with the hero: if the scene data sets heroNode, playerMovement keeps
    // the value it was loaded with.
    if (const engine::GameObject* hero = Live(heroNode))
      playerMovement = engine::Ref<PlayerMovement>(hero->GetComponent<PlayerMovement>());
  }
  if (!cam.IsSet()) {
    const engine::GameObject* main = CachedUniqueTagObjectMap::GetObject("MainCamera");
    cam = engine::Ref<engine::Camera>(main ? main->GetComponent<engine::Camera>() : nullptr);
    if (!cam.IsSet()) engine::Log::Error("CharlieShooting::Start() There is no camera set");
  }
  if (!dynamicBin.IsSet() && DynamicBin::InstanceExists())
    dynamicBin = engine::Ref<engine::Transform>(DynamicBin::GetInstance()->transform());
  bulletsLeftInSpray = DrawSpraySize();
  // PrepareShotInternal divides by this value, so zero or less has no usable interval and is
  // replaced by one shot a second.
  if (bulletsPerSecond <= 0.0f) {
    engine::Log::Error("CharlieShooting.Start() bulletsPerSecond must be > 0.");
    bulletsPerSecond = 1.0f;
  }
  canDangerShoot = true;
  // Gives the first shot of the first spray its full lead time; PrepareShotInternal restores it
  // for each later spray.
  shotDelay = GetShotDelay();
}

std::int32_t CharlieShooting::DrawSpraySize() const {
  return engine::Random::Range(minBulletsPerSpray, maxBulletsPerSpray);
}

// True while a further shot of the spray is scheduled. The last shot schedules no successor, so
// its own lead time does not count as shooting.
bool CharlieShooting::IsShooting() const { return IsInvoking("PrepareShotInternal"); }

// The lead time shrinks by a hundredth of a second for each difficulty count, and at least 40 % of
// it stays. With a dangerEffectLength of 1, a count of 20 gives 0.8 s, while 90 would take off
// 0.9, is held to 0.6 and gives 0.4 s.
float CharlieShooting::GetShotDelay() const {
  const float n = static_cast<float>(GameModeManager::GetDifficultyCount());
  return dangerEffectLength - std::min(kMostLeadTaken * dangerEffectLength, n / 100.0f);
}

bool CharlieShooting::IsDangerShot() const {
  const float r = engine::Random::value();
  if (dangerEffectInstance.IsSet()) return false;
  const float n = static_cast<float>(GameModeManager::GetDifficultyCount());
  // The chance grows with the difficulty count: a base of 0.2, a scale of 0.05 and a count of 10
  // give 0.2 * 1.5 = 0.3. firstShotAlwaysDangerShot overrides both the draw and canDangerShoot,
  // but not the test above for a warning still in use.
  return (r < dangerShotPercentage * (modeDifficultyScale * n + 1.0f) && canDangerShoot) || firstShotAlwaysDangerShot;
}

bool CharlieShooting::IsOnScreen(const engine::Vector3& point) const {
  const engine::Camera* camera = Live(cam);
  // Without a camera no point is on screen, and as PrepareShotInternal needs the warning point in
  // view, the enemy then does not fire.
  if (!camera) return false;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

bool CharlieShooting::WarningPointOnScreen() const {
  const engine::Transform* point = Live(dangerEffectSpawn);
  return point && IsOnScreen(point->position());
}

void CharlieShooting::PrepareShot(std::int32_t index) {
  // With a prepareShotIndex of 0 each event starts a shot; with 2, events carrying 2 do and those
  // carrying 1 are ignored.
  if (prepareShotIndex == 0 || prepareShotIndex == index) PrepareShotInternal();
}

void CharlieShooting::PrepareShotInternal() {
  // A disabled enemy does not schedule a successor either, so the spray stops here and its
  // remaining bullets wait for the next event.
  if (!enabled()) return;
  const bool danger = IsDangerShot();
  // Cleared after the decision, so the random draw can pick a danger shot only for the first shot
  // of a spray.
  canDangerShoot = false;
  // With the warning point off screen nothing is fired, but the shot is still taken off the spray
  // below. firstShotAlwaysDangerShot stays set until a shot is prepared in view.
  if (WarningPointOnScreen()) {
    firstShotAlwaysDangerShot = false;
    if (danger) {
      SpawnDangerShotWarning();
      Invoke("ShootDanger", shotDelay);
    } else {
      Invoke("ShootHarmless", shotDelay);
    }
  }
  bulletsLeftInSpray -= 1;
  // The count is lowered before the test, so a drawn size of 0 or 1 both give a single shot.
  if (bulletsLeftInSpray < 1) {
    // The next spray waits for the next animation event.
    bulletsLeftInSpray = DrawSpraySize();
    canDangerShoot = true;
    shotDelay = GetShotDelay();
  } else {
    // The first shot carries the lead time and the rest follow at the plain interval. With a lead
    // of 0.8 s and 5 bullets a second, the shots come about 0.8, 1.0 and 1.2 s after the event,
    // because shotDelay is 0 from the second on.
    Invoke("PrepareShotInternal", shotDelay + 1.0f / bulletsPerSecond);
    shotDelay = 0.0f;
  }
}

void CharlieShooting::SpawnDangerShotWarning() {
  if (dangerEffectInstance.IsSet()) {
    engine::Log::Error("Danger effect is still in use but a new one is about to be spawned");
    SafelyRemoveDangerEffect();
  }
  const engine::GameObject* templ = Live(dangerEffect);
  engine::Transform* point = Live(dangerEffectSpawn);
  if (!enabled() || !templ || !point) return;
  canDangerShoot = false;
  engine::GameObject* warning =
      ObjectPoolManager::InstantiatePooled(templ, point->position(), glm::identity<engine::Quaternion>());
  if (!warning) return;
  // The warning moves with the spawn point as its child, so its own following is turned off.
  if (FollowXYZ* follow = warning->GetComponent<FollowXYZ>()) follow->SetEnabled(false);
  warning->transform()->SetParent(point);
  // Set after the parent, since changing the parent can alter the local scale.
  warning->transform()->SetLocalScale(engine::Vector3(1.0f));
  dangerEffectInstance = engine::Ref<engine::GameObject>(warning);
}

// Gives back a warning the enemy still holds. It is detached only if it still hangs on the spawn
// point, and an inactive one is not given to the pool.
void CharlieShooting::SafelyRemoveDangerEffect() {
  if (!dangerEffectInstance.IsSet()) return;
  if (engine::GameObject* warning = Live(dangerEffectInstance)) {
    if (warning->transform()->parent() == Live(dangerEffectSpawn)) warning->transform()->SetParent(nullptr);
    if (warning->activeInHierarchy()) ObjectPoolManager::DestroyPooled(warning);
  }
  // Cleared even if the object is already gone, because IsDangerShot refuses danger shots as long
  // as the reference is set.
  dangerEffectInstance.Reset();
}

void CharlieShooting::ReturnWarning() {
  if (engine::GameObject* warning = Live(dangerEffectInstance)) {
    warning->transform()->SetParent(nullptr);
    ObjectPoolManager::DestroyPooled(warning);
  }
  dangerEffectInstance.Reset();
}

void CharlieShooting::SpawnMuzzleFlash() {
  const engine::GameObject* flash = Live(muzzleFlashEffect);
  engine::Transform* muzzle = Live(bulletSpawn);
  if (!flash || !muzzle) return;
  if (engine::GameObject* instance = ObjectPoolManager::InstantiatePooled(flash, muzzle->position(), muzzle->rotation()))
    instance->transform()->SetParent(muzzle);
}

void CharlieShooting::ShootHarmless() {
  engine::GameObject* bullet = Live(bulletPrefab);
  // Tested again because the call was scheduled earlier, and the enemy may have been switched off
  // during the delay.
  if (!enabled() || !bullet) return;
  SpawnMuzzleFlash();
  for (std::int32_t i = 0; i < bulletsPerBurst; ++i) SpawnBullet(bullet, false);
}

void CharlieShooting::ShootDanger() {
  engine::GameObject* danger = Live(dangerBulletPrefab);
  // The lead time has passed since the warning appeared, so the enemy may have been disabled or
  // its warning point may have left the view.
  if (!enabled() || !danger || !WarningPointOnScreen()) {
    // The shot is abandoned: the warning goes back, and later sprays may warn again.
    if (dangerEffectInstance.IsSet()) ReturnWarning();
    return;
  }
  SpawnMuzzleFlash();
  engine::GameObject* fired = SpawnBullet(danger, true);
  if (dangerEffectInstance.IsSet()) {
    CharlieBullet* bullet = fired ? fired->GetComponent<CharlieBullet>() : nullptr;
    engine::GameObject* warning = Live(dangerEffectInstance);
    if (bullet && warning) {
      warning->transform()->SetParent(Live(dynamicBin));
      warning->transform()->SetLocalScale(engine::Vector3(1.0f));
      bullet->SetDangerEffect(warning);
      // The warning now belongs to the bullet. Clearing the reference lets a later spray warn
      // again and keeps OnKill from removing a warning that is already flying.
      dangerEffectInstance.Reset();
    } else {
      // No bullet came from the pool to carry the warning: it goes back instead of leaking.
      ReturnWarning();
    }
  }
  engine::GameObject* harmless = Live(bulletPrefab);
  // Starts at 1 because the danger bullet is the first of the burst: a bulletsPerBurst of 3 gives
  // one danger bullet and two harmless ones.
  for (std::int32_t i = 1; harmless && i < bulletsPerBurst; ++i) SpawnBullet(harmless, false);
}

// Takes a bullet from the pool, aims it and restarts the firing animation. Returns null if
// something needed is missing or the pool yields nothing, and ShootDanger relies on that to take
// its warning back.
engine::GameObject* CharlieShooting::SpawnBullet(engine::GameObject* templ, bool dangerShot) {
  const engine::Transform* muzzle = Live(bulletSpawn);
  const engine::GameObject* aimNode = Live(target);
  // Without a muzzle or an aim point the enemy cannot shoot (creation logged which is missing).
  if (!templ || !muzzle || !aimNode) return nullptr;
  engine::GameObject* instance = ObjectPoolManager::InstantiatePooled(templ, muzzle->position(), muzzle->rotation());
  if (!instance) return nullptr;
  instance->SetActive(true);
  // A danger shot goes for this exact point. For others an inaccuracy of (0.5, 0.3, 0.5) moves it
  // by up to 0.5 either way in x and z and by 0 to 0.3 in y.
  engine::Vector3 aim = aimNode->transform()->position();
  if (!dangerShot) {
    // Scattered around the aim point, upward only.
    aim.x += engine::Random::Range(-inaccuracy.x, inaccuracy.x);
    aim.y += engine::Random::Range(0.0f, inaccuracy.y);
    aim.z += engine::Random::Range(-inaccuracy.z, inaccuracy.z);
  }
  const engine::GameObject* hero = Live(heroNode);
  const engine::Rigidbody* heroBody = hero ? hero->GetComponent<engine::Rigidbody>() : nullptr;
  // A hero who is missing or has no rigid body is treated as standing still.
  const engine::Vector3 heroVelocity = heroBody ? heroBody->velocity() : engine::Vector3(0.0f);
  if (Bullet* bullet = instance->GetComponent<Bullet>()) bullet->ShootAt(aim, heroVelocity, playerMovement);
  instance->transform()->Rotate(engine::Vector3(0.0f, 0.0f, -bulletSpawnRotation));
  if (engine::AnimationClip* detail = Live(shootDetailAnimation)) {
    if (engine::Animation* animation = gameObject()->GetComponentInChildren<engine::Animation>(true)) {
      // Stopped first so that the clip starts from the beginning for each bullet, even if the last
      // run has not ended.
      animation->Stop(detail->name());
      animation->Play(detail->name(), engine::PlayMode::StopSameLayer);
    }
  }
  hasShot = true;
  return instance;
}

void CharlieShooting::OnKill(bool /*killed*/) {
  // Drops the scheduled shots and the rest of the spray, so nothing more is fired after death.
  CancelInvoke();
  if (dangerEffectInstance.IsSet()) {
    SafelyRemoveDangerEffect();
    // Records that the enemy died while still holding a warning; one already handed to a bullet
    // does not count.
    hadDangerEffect = true;
  }
}

void RegisterCharlieShootingClass() {
  using C = CharlieShooting;
  // Invoke and IsInvoking refer to PrepareShotInternal, ShootHarmless and ShootDanger by these
  // strings, so a renamed method must be changed in both places.
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieShooting")
      .Field("target", &C::target)
      .Field("heroNode", &C::heroNode)
      .Field("bulletSpawn", &C::bulletSpawn)
      .Field("bulletPrefab", &C::bulletPrefab)
      .Field("dangerEffect", &C::dangerEffect)
      .Field("dangerEffectSpawn", &C::dangerEffectSpawn)
      .Field("dangerBulletPrefab", &C::dangerBulletPrefab)
      .Field("dangerShotPercentage", &C::dangerShotPercentage)
      .Field("muzzleFlashEffect", &C::muzzleFlashEffect)
      .Field("inaccuracy", &C::inaccuracy)
      .Field("maxBulletsPerSpray", &C::maxBulletsPerSpray)
      .Field("minBulletsPerSpray", &C::minBulletsPerSpray)
      .Field("bulletsPerBurst", &C::bulletsPerBurst)
      // Shots a second: far more than frames come is damaged content.
      .Field("bulletsPerSecond", &C::bulletsPerSecond, engine::FieldRange::Above(0.0, 1000.0))
      .Field("shootDetailAnimation", &C::shootDetailAnimation)
      .Field("bulletsLeftInSpray", &C::bulletsLeftInSpray)
      .Field("dangerEffectLength", &C::dangerEffectLength)
      .Field("prepareShotIndex", &C::prepareShotIndex)
      .Field("firstShotAlwaysDangerShot", &C::firstShotAlwaysDangerShot)
      .Field("bulletSpawnRotation", &C::bulletSpawnRotation)
      .Field("modeDifficultyScale", &C::modeDifficultyScale)
      .Field("playerMovement", &C::playerMovement)
      .Field("shotDelay", &C::shotDelay)
      .Field("dynamicBin", &C::dynamicBin)
      .Field("canDangerShoot", &C::canDangerShoot)
      .Field("dangerEffectInstance", &C::dangerEffectInstance)
      .Field("hadDangerEffect", &C::hadDangerEffect)
      .Field("cam", &C::cam)
      .Field("hasShot", &C::hasShot)
      .Method("PrepareShot", &C::PrepareShot)
      .Method("PrepareShotInternal", &C::PrepareShotInternal)
      .Method("ShootHarmless", &C::ShootHarmless)
      .Method("ShootDanger", &C::ShootDanger)
      .Method("SpawnDangerShotWarning", &C::SpawnDangerShotWarning)
      .Method("SafelyRemoveDangerEffect", &C::SafelyRemoveDangerEffect)
      .Method("OnKill", &C::OnKill);
}

}  // namespace game
