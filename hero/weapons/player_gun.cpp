/*
 * Runs one gun: its ammunition, firing rhythm, warm-up, recoil and the effects of a shot. Awake
 * finds the counters and effect nodes and fills the clip, and Start derives the fire interval.
 * CanFire then tells whether a shot is due, GetShotRays scatters the aim by the current recoil,
 * and Fire spends the round, plays the effects and raises the recoil. LateUpdate undoes this over
 * time, letting recoil and warm-up fall once WarmUp is no longer called. The timing methods share
 * lastFired, lastFiredFrame and warmUp, so a change to one affects the others.
 */
#include "hero/weapons/player_gun.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "framework/input/input_data.h"
#include "framework/particles/shared_particle_emitter.h"
#include "framework/utilities/live.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/counters/stat_counter.h"
#include "levels/level_end/chopper_reached.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

using engine::Mathf;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::int32_t FrameNumber() { return static_cast<std::int32_t>(engine::Time::frameCount()); }

// The clip and reserve counters shown on the HUD, or a private one on the gun.
StatCounter* HudCounter(engine::GameObject& gun, std::string_view tag) {
  if (engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(tag)) {
    if (auto* counter = tagged->GetComponent<StatCounter>()) return counter;
  }
  // Each failed lookup adds a new component, so the clip and the reserve do not end up sharing one
  // counter.
  return gun.AddComponent<StatCounter>();
}

// Shows the flash clip's last pose: the flash hidden.
void SampleAtEnd(engine::Animation& animation) {
  engine::AnimationClip* clip = Live(animation.clip);
  if (!clip) return;
  animation.Play(clip->name());
  // Normalised time 1 is the end of the clip whatever its length. Sampling straight after applies
  // the pose now instead of at the next animation update.
  if (engine::AnimationState* state = animation.GetState(clip->name())) state->SetNormalizedTime(1.0f);
  animation.Sample();
}

}  // namespace

// Counts from the scheduled time of the shot, which StepLastFired may set a little earlier than
// the frame that fired it.
float PlayerGun::TimeSinceLastShot() const { return engine::Time::time() - lastFired; }

engine::Transform* PlayerGun::MuzzleFlashNode() const { return Live(muzzleFlashNode); }

std::int32_t PlayerGun::ClipAmmoLeft() const {
  const StatCounter* clip = Live(clipAmmoLeft);
  return clip ? clip->Count() : 0;
}

// An infinite reserve gives the special count whatever is in the clip. Otherwise a missing counter
// counts as 0, so 12 in the clip and 30 in reserve give 42.
std::int32_t PlayerGun::TotalAmmoLeft() const {
  const StatCounter* reserve = Live(reserveAmmoLeft);
  if (reserve && reserve->Infinity()) return StatCounter::kInfinityCount;
  const std::int32_t inReserve = reserve ? reserve->Count() : 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(ClipAmmoLeft()) + inReserve);
}

bool PlayerGun::NeedsReload() const { return ClipAmmoLeft() <= 0; }

// Looks at the clip alone. Reload itself does nothing to the counts when the reserve is empty.
bool PlayerGun::CanReload() const { return ClipAmmoLeft() < roundsPerClip; }

void PlayerGun::Awake() {
  engine::Transform* node = TransformExtensions::FindChildRecursive(transform(), muzzleFlashLocatorName);
  if (!node) {
    engine::Log::Warning("{}.Awake(): No muzzle flash locator found. Searched for node named {}.", GetClass().name(),
                         muzzleFlashLocatorName);
    // The gun's own transform stands in, so the flash still has a parent to attach to.
    node = transform();
  }
  muzzleFlashNode = node;

  if (engine::GameObject* effect = Live(muzzleFlashEffect); effect && !Live(currentMuzzleFlash)) {
    // A copy of its own, not pooled: the flash lives and dies with the gun.
    engine::GameObject* flash = gameObject()->world().Instantiate(*effect, node, false);
    if (flash) {
      flash->transform()->SetLocalPosition(engine::Vector3(0.0f));
      flash->transform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
      flash->transform()->SetLocalScale(engine::Vector3(1.0f));
      currentMuzzleFlash = flash;
    }
  } else if (engine::GameObject* flash = Live(currentMuzzleFlash)) {
    // A flash that already exists is put into its hidden pose instead of being created a second
    // time.
    if (auto* animation = flash->GetComponent<engine::Animation>()) {
      SampleAtEnd(*animation);
      animation->Stop();
    }
  }

  clipAmmoLeft = HudCounter(*gameObject(), "AmmoClipCounter");
  reserveAmmoLeft = HudCounter(*gameObject(), "AmmoReserveCounter");
  bulletCasingEffect = gameObject()->GetComponentInChildren<SharedParticleEmitter>();

  // These names are the keys for looking up animation states. FlashState treats an empty flash
  // name as having no such animation.
  if (const engine::AnimationClip* clip = Live(muzzleFlashLightAnimation)) cachedMuzzleFlashAnimationName = clip->name();
  if (const engine::AnimationClip* clip = Live(warmUpAnimation)) cachedWarmUpAnimationName = clip->name();
  // GetShotRays produces at least one ray, and the lower bound also keeps a negative burstNumber
  // from turning into a huge unsigned size.
  shotRays.reserve(static_cast<std::size_t>(std::max(burstNumber, 1)));
  if (const engine::AnimationClip* clip = Live(bonusAnimationOn)) bonusAnimationOnName = clip->name();
  if (const engine::AnimationClip* clip = Live(bonusAnimationOff)) bonusAnimationOffName = clip->name();

  // Comes after the counters are found above, since it writes through them.
  ResetGunAmmo();
}

void PlayerGun::Start() {
  if (engine::GameObject* flash = Live(currentMuzzleFlash)) {
    if (auto* animation = flash->GetComponent<engine::Animation>()) SampleAtEnd(*animation);
  }
  // A rate of 10 gives 0.1 seconds between shots. A rate of 0 gives an interval that never
  // elapses, instead of a division by zero.
  fireInterval = rateOfFire == 0.0f ? kInfinity : 1.0f / rateOfFire;
}

void PlayerGun::ResetGunAmmo() {
  if (StatCounter* clip = Live(clipAmmoLeft)) clip->SetCount(roundsPerClip);
  if (StatCounter* reserve = Live(reserveAmmoLeft)) {
    // The reserve comes on top of the loaded clip: 30 rounds per clip and 4 clips left give 30 in
    // the clip and 120 in reserve.
    reserve->SetCount(static_cast<std::int32_t>(static_cast<std::int64_t>(roundsPerClip) * clipsLeft));
    reserve->SetInfinity(infinateAmmo);
  }
}

// Makes sound and animation follow warmUp, and is called after each change to it. startSound tells
// the direction: warming up may start the sound, while cooling down lets it run until warmUp
// reaches 0.
void PlayerGun::FollowWarmUp(bool startSound) {
  engine::AudioSource* audio = Live(warmUpAudio);
  if (audio && Live(audio->clip)) {
    if (startSound && !audio->isPlaying()) audio->Play();
    // The exact comparison works because clamping brings warmUp to precisely 0.
    if (!startSound && audio->isPlaying() && warmUp == 0.0f) {
      audio->Stop();
    } else {
      audio->pitch = warmUpMinPitch + warmUp * (warmUpMaxPitch - warmUpMinPitch);
      // Full volume is reached at a quarter of the warm-up: 0.1 gives 0.4, and 0.25 or more gives
      // 1.
      audio->volume = Mathf::Clamp01(4.0f * warmUp);
    }
  }
  if (auto* animation = GetComponent<engine::Animation>(); animation && Live(warmUpAnimation)) {
    if (engine::AnimationState* state = animation->GetState(cachedWarmUpAnimationName)) state->SetSpeed(warmUp);
  }
}

void PlayerGun::WarmUp() {
  // With a warmUpTime of 2, a frame of 0.1 seconds adds 0.05. A time of 0 or less means fully warm
  // at once, which also avoids dividing by zero.
  warmUp = warmUpTime > 0.0f ? Mathf::Clamp01(warmUp + engine::Time::deltaTime() / warmUpTime) : 1.0f;
  FollowWarmUp(true);
  // The frame stamp is what keeps LateUpdate from cooling the gun down again.
  warmingUp = FrameNumber();
}

void PlayerGun::CoolDown() {
  warmUp = coolDownTime > 0.0f ? Mathf::Clamp01(warmUp - engine::Time::deltaTime() / coolDownTime) : 0.0f;
  FollowWarmUp(false);
}

void PlayerGun::SetScreenEffects() {
  engine::Texture* screen = Live(screenHitTexture);
  if (engine::Material* material = Live(screenHitMaterial); material && screen) material->SetMainTexture(screen);
  engine::Texture* charlie = Live(charlieHitTexture);
  if (engine::Material* material = Live(charlieHitMaterial); material && charlie) material->SetMainTexture(charlie);
}

void PlayerGun::SetFlashMaterial(engine::Material* material) { flashMaterial = material; }

void PlayerGun::Reload() {
  // After the level has ended the clip refills silently.
  if (!ChopperReached::levelEnded()) {
    if (engine::AudioSource* source = Live(reloadSource)) source->Play();
    if (engine::AudioClip* clip = Live(reloadSound)) {
      if (auto* own = GetComponent<engine::AudioSource>()) own->PlayOneShot(clip);
    }
  }
  StatCounter* clip = Live(clipAmmoLeft);
  StatCounter* reserve = Live(reserveAmmoLeft);
  // The sounds above have already played by now, so a reload with an empty reserve is still heard.
  if (!clip || !reserve || reserve->Count() <= 0) return;
  if (reserve->Infinity()) {
    clip->SetCount(roundsPerClip);
    return;
  }
  // Rounds left in the clip are pooled with the reserve, not lost. With 30 per clip, 8 in the clip
  // and 100 in reserve, the total of 108 becomes 30 and 78. With only 15 in reserve, all 23 go
  // into the clip and the reserve drops to 0.
  const std::int64_t total = static_cast<std::int64_t>(clip->Count()) + reserve->Count();
  const auto inClip = static_cast<std::int32_t>(std::min<std::int64_t>(roundsPerClip, total));
  clip->SetCount(inClip);
  reserve->SetCount(static_cast<std::int32_t>(total - inClip));
}

bool PlayerGun::ShouldFire(const InputData& input) {
  using engine::TouchPhase;
  return !input.processed &&
         (input.phase == TouchPhase::Began || input.phase == TouchPhase::Moved || input.phase == TouchPhase::Stationary);
}

float PlayerGun::GetWarmUpFireInterval(bool heroTimeActive) const {
  // The formula below would subtract infinity from infinity and give NaN.
  if (fireInterval == kInfinity) return kInfinity;
  const float f = fireInterval;
  const float w = Mathf::Clamp01(warmUp);
  // Runs from twice the interval when cold to the plain interval when warm. For 0.1 seconds, a
  // warmUp of 0 gives 0.2, 0.5 gives 0.15 and 1 gives 0.1, which hero time shortens to 0.075.
  const float interval = 2.0f * f + (f - 2.0f * f) * w;
  return heroTimeActive ? interval * 0.75f : interval;
}

// A held touch waits out the interval on every gun. Only the first frame of a touch on a gun that
// is not automatic may skip it.
bool PlayerGun::CanFire(const InputData& input, bool heroTimeActive) const {
  const bool ready =
      engine::Time::time() - lastFired >= GetWarmUpFireInterval(heroTimeActive) && ShouldFire(input);
  if (automatic || input.processed || input.phase != engine::TouchPhase::Began) return ready;
  // A new tap fires at once, inside the interval, once per frame.
  return ready || lastFiredFrame != FrameNumber();
}

void PlayerGun::StepLastFired(bool heroTimeActive) {
  if (shooting) {
    // Stepping by the interval instead of jumping to now carries over the time lost to frame
    // boundaries. With an interval of 0.1 and a last shot at 1.00, a shot in the frame at 1.13 is
    // booked at 1.10, so the next is due at 1.20, not 1.23.
    lastFired += GetWarmUpFireInterval(heroTimeActive);
  } else {
    // The first shot of a run starts from now, so idle time is not paid back as a rush of shots.
    lastFired = engine::Time::time();
    shooting = true;
  }
}

// Keeps the rhythm of real shots for the empty click, but leaves ammunition, shotCount and recoil
// alone.
void PlayerGun::FireEmpty(bool heroTimeActive) {
  if (engine::Time::time() - lastFired < GetWarmUpFireInterval(heroTimeActive)) return;
  StepLastFired(heroTimeActive);
  lastFiredFrame = FrameNumber();
  if (engine::AudioClip* clip = Live(emptyFireSound)) {
    if (auto* own = GetComponent<engine::AudioSource>()) own->PlayOneShot(clip);
  }
}

engine::Vector3 PlayerGun::Scatter(const engine::Vector3& direction, float spread) {
  // The two angles are drawn independently, so shots fill a square around the aim and not a
  // circle. A spread of 0 leaves the direction as it is.
  const float x = engine::Random::Range(-spread, spread);
  const float y = engine::Random::Range(-spread, spread);
  // Euler angles apply x before y, and there is no roll.
  return engine::EulerToQuaternion(engine::Vector3(x, y, 0.0f)) * direction;
}

// The first ray scatters by the current recoil, and the extra rays of a burst by the fixed
// burstSpread. A burstNumber of 5 gives five rays, and 1 or less gives one. The returned reference
// is to a member that the next call overwrites, so copy the rays to keep them longer.
const std::vector<engine::Ray>& PlayerGun::GetShotRays(const engine::Ray& aimRay, const engine::Camera* /*cam*/,
                                                float spreadFactor, float burstSpreadFactor) {
  shotRays.clear();
  shotRays.push_back(engine::Ray{aimRay.origin, Scatter(aimRay.direction, bulletRecoil * spreadFactor)});
  for (std::int32_t i = 1; i < burstNumber; ++i)
    shotRays.push_back(engine::Ray{aimRay.origin, Scatter(aimRay.direction, burstSpread * burstSpreadFactor)});
  return shotRays;
}

engine::AnimationState* PlayerGun::FlashState() const {
  if (cachedMuzzleFlashAnimationName.empty()) return nullptr;
  auto* animation = GetComponent<engine::Animation>();
  return animation ? animation->GetState(cachedMuzzleFlashAnimationName) : nullptr;
}

void PlayerGun::Fire(bool bonusBullets, bool heroTimeActive) {
  // One call costs one round, however many rays the burst has.
  if (StatCounter* clip = Live(clipAmmoLeft)) clip->Decrement();
  ++shotCount;
  if (engine::AudioSource* source = Live(reloadSource); source && source->isPlaying()) source->Stop();

  engine::AudioClip* sound = Live(bonusBullets ? bonusBulletSound : fireSound);
  const std::int32_t frame = FrameNumber();
  // Several shots in one frame make one sound; successive frames overlap on rotating sources.
  if (sound && lastFiredFrame != frame && !fireSources.empty()) {
    // With three sources, shot 4 uses index 1 and shot 5 index 2, so a sound is cut off only when
    // its source comes round again.
    const auto index = static_cast<std::size_t>(shotCount) % fireSources.size();
    if (engine::AudioSource* source = Live(fireSources[index])) {
      source->Stop();
      source->PlayOneShot(sound);
    }
  }

  if (engine::GameObject* flash = Live(currentMuzzleFlash)) {
    if (auto* animation = flash->GetComponent<engine::Animation>()) {
      // Stopping first makes the flash start over when the previous one is still running.
      animation->Stop();
      animation->Play();
    }
  }
  if (SharedParticleEmitter* casings = Live(bulletCasingEffect)) casings->Emit();

  if (engine::AnimationState* state = FlashState()) {
    auto* animation = GetComponent<engine::Animation>();
    // While the state is enabled the flash texture is already in the material. Saving the texture
    // again here would record the flash as the original, and the real one could not be restored.
    if (state->enabled()) {
      animation->Stop(cachedMuzzleFlashAnimationName);
    } else if (engine::Material* material = Live(flashMaterial);
               material && material->HasProperty(flashTextureVariableName)) {
      originalTexture = material->GetTexture(flashTextureVariableName);
      material->SetTexture(flashTextureVariableName, Live(muzzleFlashTexture));
    }
    animation->Play(cachedMuzzleFlashAnimationName);
  }

  InGameAchievementManager::ReportAchievement("multi_weaponry", static_cast<std::int32_t>(weaponType));

  // Each shot adds a fraction of the range between minSpread and spread, up to spread. With limits
  // of 1 and 5 and a fraction of 0.25, recoil goes 1, 2, 3, 4, 5 and stays there.
  bulletRecoil = std::min(bulletRecoil + recoilPercentagePerBullet * (spread - minSpread), spread);

  StepLastFired(heroTimeActive);
  const float now = engine::Time::time();
  // A tap inside the interval would otherwise push lastFired into the future. With a last shot at
  // 10.0, an interval of 0.2 and a tap at 10.05, the step gives 10.2, and this brings it back to
  // 10.05.
  if (lastFired > now) lastFired = now;
  // Set last, because the sound check above needs the frame of the previous shot.
  lastFiredFrame = frame;
}

bool PlayerGun::WarmingUp() const {
  const std::int32_t frame = FrameNumber();
  // Accepting the previous frame too makes the answer independent of whether WarmUp runs before or
  // after the caller within a frame. A stamp of 100 holds in frames 100 and 101, and cooling
  // starts in 102.
  return warmingUp == frame || warmingUp == frame - 1;
}

void PlayerGun::RestoreFlashTexture() {
  engine::Material* material = Live(flashMaterial);
  // A null originalTexture means that nothing is swapped in, so repeated calls do no harm. It is
  // cleared after the restore for that reason.
  if (!originalTexture.Get() || !material) return;
  material->SetTexture(flashTextureVariableName, Live(originalTexture));
  originalTexture = engine::Ref<engine::Texture>();
}

void PlayerGun::LateUpdate() {
  if (engine::AnimationState* state = FlashState()) {
    if (!state->enabled()) {
      RestoreFlashTexture();
    } else if (engine::Material* material = Live(flashMaterial)) {
      // Written in each frame of the flash, so changes to the colour while it runs reach the
      // material.
      material->SetColor(muzzleFlashColourVariableName, muzzleFlashLightColour);
    }
  }
  // Recoil recovers only when the gun is not warming up. The flash handling stands above this
  // return so that it runs in either case.
  if (WarmingUp()) return;
  // With a spread of 5 and a recovery speed of 2, recoil falls by 10 a second, or 0.2 in a frame
  // of 0.02 seconds.
  bulletRecoil -= spread * recoilRecoverySpeed * engine::Time::deltaTime();
  if (bulletRecoil < minSpread) bulletRecoil = minSpread;
  CoolDown();
}

// A disabled gun gets no LateUpdate, so a flash cut short would otherwise leave its texture in the
// material.
void PlayerGun::OnDisable() { RestoreFlashTexture(); }

// Registers the settings but not running state such as warmUp, bulletRecoil and lastFired. The
// names are plain strings, so renaming a member does not rename its field.
void RegisterPlayerGunClass() {
  using G = PlayerGun;
  engine::ClassDB::Class<G, engine::Behaviour>("PlayerGun")
      .Field("displayName", &G::displayName)
      .Field("weaponType", &G::weaponType)
      .Field("level", &G::level)
      .Field("damage", &G::damage)
      .Field("powerWeapon", &G::powerWeapon)
      .Field("roundsPerClip", &G::roundsPerClip)
      .Field("clipsLeft", &G::clipsLeft)
      .Field("rateOfFire", &G::rateOfFire)
      .Field("automatic", &G::automatic)
      .Field("infinateAmmo", &G::infinateAmmo)
      .Field("burstNumber", &G::burstNumber)
      .Field("burstSpread", &G::burstSpread)
      .Field("spread", &G::spread)
      .Field("recoilPercentagePerBullet", &G::recoilPercentagePerBullet)
      .Field("recoilRecoverySpeed", &G::recoilRecoverySpeed)
      .Field("minSpread", &G::minSpread)
      .Field("reloadDelay", &G::reloadDelay)
      .Field("longReload", &G::longReload)
      .Field("autoAimMultiplier", &G::autoAimMultiplier)
      .Field("bulletAimMultiplier", &G::bulletAimMultiplier)
      .Field("bulletForce", &G::bulletForce)
      .Field("canShootDangerBullets", &G::canShootDangerBullets)
      .Field("warmUpTime", &G::warmUpTime)
      .Field("coolDownTime", &G::coolDownTime)
      .Field("reloadAfterCoolDown", &G::reloadAfterCoolDown)
      .Field("pickUp", &G::pickUp)
      .Field("muzzleFlashEffect", &G::muzzleFlashEffect)
      .Field("screenHitTexture", &G::screenHitTexture)
      .Field("screenHitMaterial", &G::screenHitMaterial)
      .Field("charlieHitTexture", &G::charlieHitTexture)
      .Field("charlieHitMaterial", &G::charlieHitMaterial)
      .Field("muzzleFlashLocatorName", &G::muzzleFlashLocatorName)
      .Field("fireSound", &G::fireSound)
      .Field("fireSources", &G::fireSources)
      .Field("emptyFireSound", &G::emptyFireSound)
      .Field("reloadSound", &G::reloadSound)
      .Field("reloadSource", &G::reloadSource)
      .Field("warmUpAudio", &G::warmUpAudio)
      .Field("warmUpMinPitch", &G::warmUpMinPitch)
      .Field("warmUpMaxPitch", &G::warmUpMaxPitch)
      .Field("warmUpAnimation", &G::warmUpAnimation)
      .Field("muzzleFlashLightAnimation", &G::muzzleFlashLightAnimation)
      .Field("muzzleFlashLightColour", &G::muzzleFlashLightColour)
      .Field("muzzleFlashColourVariableName", &G::muzzleFlashColourVariableName)
      .Field("muzzleFlashTexture", &G::muzzleFlashTexture)
      .Field("flashTextureVariableName", &G::flashTextureVariableName)
      .Field("bonusBulletSound", &G::bonusBulletSound)
      .Field("bonusAnimationNode", &G::bonusAnimationNode)
      .Field("bonusAnimationOn", &G::bonusAnimationOn)
      .Field("bonusAnimationOff", &G::bonusAnimationOff)
      .Field("projectileType", &G::projectileType)
      .Field("projectile", &G::projectile)
      .Field("bulletTracer", &G::bulletTracer)
      .Field("bonusBulletTracer", &G::bonusBulletTracer)
      .Method("ResetGunAmmo", &G::ResetGunAmmo)
      .Method("WarmUp", &G::WarmUp)
      .Method("CoolDown", &G::CoolDown)
      .Method("SetScreenEffects", &G::SetScreenEffects)
      .Method("SetFlashMaterial", &G::SetFlashMaterial)
      .Method("Reload", &G::Reload)
      .Method("FireEmpty", &G::FireEmpty)
      .Method("Fire", &G::Fire)
      .Method("StoppedShooting", &G::StoppedShooting);
}

}  // namespace game
