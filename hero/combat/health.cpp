/*
 * Keeps an object's hit points and carries it from a hit through death to its death option.
 * DamageHealth subtracts the damage and sends "OnDamaged"; the hit that takes the points from
 * above zero to zero or less goes on to Kill, which starts the effects and schedules Death for
 * when they are over. ForceKill joins the same path at Kill. Apart from that, enabled healths
 * other than the hero's enter a static list, from which the farthest depth in view is worked out
 * and cached for the frame.
 */
#include "hero/combat/health.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/counters/combo_counter.h"
#include "levels/level_messages.h"

namespace game {
namespace {

const engine::Name kOnDamaged("OnDamaged");
const engine::Name kOnKill("OnKill");
const engine::Name kOnDeath("OnDeath");
const engine::Name kOnForceKill("OnForceKill");
const engine::Name kOnRespawn(level_messages::kOnRespawn);
const engine::Name kOnRespawnLate(level_messages::kOnRespawnLate);
const engine::Name kSpawnedFromDeath("SpawnedFromDeath");
// Kill passes this name to Invoke, so it has to stay equal to the name under which
// RegisterHealthClass registers the method Death.
const engine::Name kDeath("Death");

constexpr int kDeathClipLayer = 31;

// Content health: a thing with none or less is dead before its first hit, and a level waiting for
// its death can never end.
constexpr engine::FieldRange kHitPoints = engine::FieldRange::Above(0.0, 1e6);

// State shared by all healths. The list holds Refs because its entries may die while listed; the
// scratch list holds plain pointers, which are good only during the query that filled it. The 20
// is reserved capacity, not a limit.
struct Statics {
  Statics() {
    activeHealth.reserve(20);
    activeHealthOnScreenScratch.reserve(20);
  }
  std::vector<engine::Ref<Health>> activeHealth;
  std::vector<const Health*> activeHealthOnScreenScratch;
  std::int32_t futhestHealthCacheCalculatedFrame = 0;
  float cachedDistance = Health::DEFAULT_DISTANCE;
};

Statics g_statics;
// Without this, the list and the cached distance of one world would still be there for the first
// query in the next.
engine::ResetOnWorld reset([] {
  g_statics.activeHealth.clear();
  g_statics.activeHealthOnScreenScratch.clear();
  g_statics.futhestHealthCacheCalculatedFrame = 0;
  g_statics.cachedDistance = Health::DEFAULT_DISTANCE;
});

std::int32_t FrameNumber() { return static_cast<std::int32_t>(engine::Time::frameCount()); }

constexpr std::string_view kHeroTag = "Player";

}  // namespace

// This is the list itself, not a copy: enabling or disabling a health changes it, so a caller must
// not do that while looping over it. Test entries with Live before use.
const std::vector<engine::Ref<Health>>& Health::ActiveHealth() { return g_statics.activeHealth; }

void Health::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  health = startingHealth;
  if (engine::Animation* node = Live(deathAnimationNode)) {
    for (const engine::Ref<engine::AnimationClip>* ref : {&deathAnimation, &hurtAnimation}) {
      engine::AnimationClip* clip = Live(*ref);
      if (!clip) continue;
      // A clip the node already has keeps its state; only a missing one is added. The layer is
      // then set in both cases, so the death and hurt clips share one layer.
      if (!node->GetState(clip->name())) node->AddClip(clip, clip->name());
      if (engine::AnimationState* state = node->GetState(clip->name())) state->SetLayer(kDeathClipLayer);
    }
  }
  // From here on DamageHealth needs to look only at deathSounds. With a deathSound and two listed
  // sounds, the random pick is among three.
  if (Live(deathSound)) deathSounds.insert(deathSounds.begin(), deathSound);
}

void Health::Start() {
  if (engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject("ComboCounter"))
    comboCounter = tagged->GetComponent<ComboCounter>();
}

void Health::OnEnable() {
  // The hero is kept out of the list, so he never counts in the distance query. OnDisable makes
  // the same test and must stay in step with this one.
  if (CompareTag(kHeroTag)) return;
  g_statics.activeHealth.emplace_back(this);
  // No frame has the number -1, so the next query computes afresh even if one already ran in this
  // frame.
  g_statics.futhestHealthCacheCalculatedFrame = -1;
}

void Health::OnDisable() {
  if (CompareTag(kHeroTag)) return;
  auto& list = g_statics.activeHealth;
  if (auto it = std::find(list.begin(), list.end(), engine::Ref<Health>(this)); it != list.end()) list.erase(it);
  g_statics.futhestHealthCacheCalculatedFrame = -1;
}

void Health::SendToOwnerAndListeners(engine::Name message, const engine::Value& argument) {
  gameObject()->SendMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
  for (const engine::Ref<engine::GameObject>& ref : killListeners) {
    if (engine::GameObject* listener = Live(ref))
      listener->SendMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// The body can move away from the owner's transform, so effects and the screen test follow the
// body when there is one.
engine::Vector3 Health::BodyPosition() const {
  if (const engine::Rigidbody* body = Live(rigidbodyNode)) return body->transform()->position();
  return transform()->position();
}

engine::GameObject* Health::Spawn(const engine::GameObject* effect, const engine::Vector3& position) {
  return ObjectPoolManager::InstantiatePooled(effect, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void Health::PlayWithRandomPitch(engine::AudioSource& source, engine::AudioClip* clip) const {
  // The pitch is a setting of the source and stays there after the call. With the default range of
  // 1 to 1 it does not vary.
  source.pitch = engine::Random::Range(pitchRangeMin, pitchRangeMax);
  source.PlayOneShot(clip);
}

void Health::DamageHealth(OnDamagedParameters& parameters) {
  // A refused hit leaves the record untouched, so `killed` and `healthLeft` still hold what an
  // earlier hit wrote. A caller that needs the outcome should ask the Health itself, as
  // KillPlayerOnContact does with Alive.
  if (invincible > 0.0f || !enabled()) return;
  const float before = health;
  health = before - parameters.damage;
  // True only for the hit that crosses zero. With 1 point and two hits of 1, the first goes from 1
  // to 0 and kills; the second goes from 0 to -1 and does not.
  parameters.killed = before > 0.0f && health <= 0.0f;
  parameters.healthLeft = health;

  ComboCounter* combo = Live(comboCounter);
  // A fatal hit with killComboOnDeath set leaves the combo alone here, because Kill is about to
  // end it with KillCombo.
  if (finishComboOnDamage && combo && !(parameters.killed && killComboOnDeath)) combo->FinishCombo();

  // Sent after `killed` and `healthLeft` are filled in, so receivers can tell a fatal hit, and
  // before any effect or sound.
  SendToOwnerAndListeners(kOnDamaged, engine::Value::Lend(parameters));
  // A hit of zero damage is still reported to the receivers but shows no effect, plays nothing and
  // cannot kill.
  if (parameters.damage == 0.0f) return;

  if (const engine::GameObject* effect = Live(damageEffect))
    Spawn(effect, spawnDamageEffectOnShotPoint ? parameters.point : BodyPosition());

  engine::AudioSource* source = Live(audioSource);
  // The owner either survived or was dead before the hit. The second case keeps Kill from running
  // again on a body that is still being shot while its delayed Death is pending. Hits on the dead
  // sound only if playHurtAfterDeath is set.
  if (before <= 0.0f || health > 0.0f) {
    engine::AudioClip* hurt = Live(hurtSound);
    if (source && hurt && (playHurtAfterDeath || health > 0.0f)) PlayWithRandomPitch(*source, hurt);
    engine::Animation* node = Live(deathAnimationNode);
    if (const engine::AnimationClip* clip = Live(hurtAnimation); clip && node) {
      // Stopping first makes the clip start over when hits follow each other faster than it plays.
      node->Stop(clip->name());
      node->Play(clip->name());
    }
  } else {
    if (source && !deathSounds.empty()) {
      // Cuts off a hurt sound that is still playing, so the death sound is heard alone.
      source->Stop();
      const int index = engine::Random::Range(0, static_cast<int>(deathSounds.size()));
      PlayWithRandomPitch(*source, Live(deathSounds[static_cast<std::size_t>(index)]));
    }
    Kill(Live(deathAnimation));
  }
  // A hit that is survived halts regeneration until StartRegeneration is called again.
  if (health > 0.0f && regenerateHealth) regenerating = false;
}

// Starts everything that shows the death and books the delayed Death. It does not touch health
// itself: DamageHealth and ForceKill bring it to zero or less beforehand.
void Health::Kill(engine::AnimationClip* deathAnim) {
  if (engine::Rigidbody* body = Live(rigidbodyNode)) body->isKinematic = isKinematicOnDeath;
  if (ComboCounter* combo = Live(comboCounter); killComboOnDeath && combo) combo->KillCombo();
  if (const engine::GameObject* effect = Live(deathEffect)) {
    if (engine::GameObject* made = Spawn(effect, BodyPosition()))
      made->SendMessage(kSpawnedFromDeath, engine::SendMessageOptions::DontRequireReceiver);
  }

  // True marks a real death. KillPlayerOnContact sends the same message with false when the hero
  // has only to act one out.
  SendToOwnerAndListeners(kOnKill, engine::Value(true));

  engine::Animation* node = Live(deathAnimationNode);
  // Has to come before the CrossFade, or it would stop the death clip as well.
  if (node && stopAnimationsOnDeath) node->Stop();
  float delay = 0.0f;
  if (deathAnim && node) {
    node->CrossFade(deathAnim->name());
    if (const engine::AnimationState* state = node->GetState(deathAnim->name())) delay = std::max(state->length(), 0.0f);
  }
  // Clip and blink run side by side, so the longer one counts and the addition goes on top: a clip
  // of 1.2, a blink of 2 and an addition of 0.5 give 2.5 seconds.
  if (BlinkerParameters* blink = Live(blinkerParameters)) delay = std::max(delay, blink->StartBlink());
  Invoke(kDeath, delay + deathDelayAddition);
}

// Invincibility is not asked about here. An owner already at zero or less is skipped, so a second
// call, or one after a fatal hit, does not book another Death.
void Health::ForceKill() {
  if (health <= 0.0f) return;
  health = 0.0f;
  Kill(Live(deathAnimation));
  gameObject()->SendMessage(kOnForceKill, engine::SendMessageOptions::DontRequireReceiver);
}

void Health::Death() {
  // Goes out before the option is carried out, while the owner is still active and not yet
  // destroyed.
  SendToOwnerAndListeners(kOnDeath, engine::Value());
  switch (deathOption) {
    case DeathOptions::Destroy:
      gameObject()->world().Destroy(gameObject());
      break;
    case DeathOptions::Respawn:
      gameObject()->SendMessage(kOnRespawn, engine::Value(true), engine::SendMessageOptions::RequireReceiver);
      // A second round for receivers that depend on what others did in the first, so the order of
      // the two must hold.
      gameObject()->SendMessage(kOnRespawnLate, engine::Value(true), engine::SendMessageOptions::RequireReceiver);
      break;
    case DeathOptions::Deactivate:
      gameObject()->SetActive(false);
      break;
    case DeathOptions::Nothing:
      break;
  }
}

// Healing stops at maxHealth: 2 points and an aid of 3 with a maximum of 4 give 4.
void Health::Heal(std::int32_t aid) { health = std::min(health + static_cast<float>(aid), maxHealth); }

// Requests are counted so that overlapping ones don't cancel each other: after two with true and
// one with false the count is 1 and damage is still refused. The floor at zero keeps a surplus
// false from swallowing a later true.
void Health::Invincible(bool value) {
  if (value) {
    invincible += 1.0f;
  } else {
    invincible = std::max(invincible - 1.0f, 0.0f);
  }
}

void Health::OnRespawn(bool replenishHealth) {
  // False comes from an acted death, after which the hero keeps the points he has left.
  if (replenishHealth) health = startingHealth;
  regenerating = false;
}

void Health::AddKillListener(engine::GameObject* listener) { killListeners.emplace_back(listener); }

void Health::Update() {
  if (!regenerating) return;
  // Without a rate the health is full at once and is held there on later frames while regenerating
  // stays set.
  if (!useRegenerationRate) {
    health = maxHealth;
    return;
  }
  health += regenerationRate * engine::Time::deltaTime();
  if (health > maxHealth) {
    health = maxHealth;
    regenerating = false;
  }
}

float Health::GetFurthestActiveHealthDistance(const engine::Camera& camera) {
  Statics& s = g_statics;
  if (s.activeHealth.empty()) return DEFAULT_DISTANCE;
  const std::int32_t frame = FrameNumber();
  // The cache knows the frame but not the camera: further calls in a frame get the answer worked
  // out for the first one's camera.
  if (s.futhestHealthCacheCalculatedFrame == frame) return s.cachedDistance;
  s.activeHealthOnScreenScratch.clear();
  for (const engine::Ref<Health>& ref : s.activeHealth) {
    const Health* entry = Live(ref);
    if (!entry) continue;
    const engine::Vector3 view = camera.WorldToViewportPoint(entry->BodyPosition());
    // The view itself spans 0 to 1 on both axes, so these limits add one screen on each side: x =
    // 1.8 counts, x = 2.1 does not.
    if (view.x > -1.0f && view.x < 2.0f && view.y > -1.0f && view.y < 2.0f) s.activeHealthOnScreenScratch.push_back(entry);
  }
  // This result is not cached, so another call in the same frame searches again.
  if (s.activeHealthOnScreenScratch.empty()) return DEFAULT_DISTANCE;
  s.futhestHealthCacheCalculatedFrame = frame;
  s.cachedDistance = 0.0f;
  const float cameraZ = camera.transform()->position().z;
  for (const Health* entry : s.activeHealthOnScreenScratch) {
    // The depth is the owner's own, though the screen test used its body.
    float d = entry->transform()->position().z - cameraZ;
    // Depths of 30 and 120 with useMinDistance set become 80 and 120, and the answer is 120. Since
    // the maximum starts from 0, an owner behind the camera cannot make it negative.
    if (d < MIN_HEALTH_DISTANCE && entry->useMinDistance) d = MIN_HEALTH_DISTANCE;
    s.cachedDistance = std::max(s.cachedDistance, d);
  }
  return s.cachedDistance;
}

void RegisterHealthClass() {
  using H = Health;
  // Only scene data become fields; run-time state such as health, invincible and regenerating is
  // left out.
  engine::ClassDB::Class<H, engine::Behaviour>("Health")
      .Field("maxHealth", &H::maxHealth, kHitPoints)
      .Field("startingHealth", &H::startingHealth, kHitPoints)
      .Field("damageEffect", &H::damageEffect)
      .Field("deathEffect", &H::deathEffect)
      .Field("spawnDamageEffectOnShotPoint", &H::spawnDamageEffectOnShotPoint)
      .Field("blinkerParameters", &H::blinkerParameters)
      .Field("deathAnimation", &H::deathAnimation)
      .Field("hurtAnimation", &H::hurtAnimation)
      .Field("stopAnimationsOnDeath", &H::stopAnimationsOnDeath)
      .Field("deathAnimationNode", &H::deathAnimationNode)
      .Field("isKinematicOnDeath", &H::isKinematicOnDeath)
      .Field("rigidbodyNode", &H::rigidbodyNode)
      .Field("regenerateHealth", &H::regenerateHealth)
      .Field("regenerationDelay", &H::regenerationDelay)
      .Field("useRegenerationRate", &H::useRegenerationRate)
      .Field("regenerationRate", &H::regenerationRate)
      .Field("deathOption", &H::deathOption)
      .Field("killListeners", &H::killListeners)
      .Field("deathSound", &H::deathSound)
      .Field("deathSounds", &H::deathSounds)
      .Field("hurtSound", &H::hurtSound)
      .Field("playHurtAfterDeath", &H::playHurtAfterDeath)
      .Field("pitchRangeMin", &H::pitchRangeMin)
      .Field("pitchRangeMax", &H::pitchRangeMax)
      .Field("killComboOnDeath", &H::killComboOnDeath)
      .Field("finishComboOnDamage", &H::finishComboOnDamage)
      .Field("deathDelayAddition", &H::deathDelayAddition)
      .Field("useMinDistance", &H::useMinDistance)
      .Method("DamageHealth", &H::DamageHealth)
      .Method("Kill", &H::Kill)
      .Method("ForceKill", &H::ForceKill)
      .Method("Death", &H::Death)
      .Method("Heal", &H::Heal)
      .Method("Invincible", &H::Invincible)
      .Method("HealthBecomeInvincible", &H::HealthBecomeInvincible)
      .Method("HealthBecomeVulnerable", &H::HealthBecomeVulnerable)
      .Method("OnRespawn", &H::OnRespawn)
      .Method("StartRegeneration", &H::StartRegeneration)
      .Method("StopRegeneration", &H::StopRegeneration)
      .Method("AddKillListener", &H::AddKillListener);
}

}  // namespace game
