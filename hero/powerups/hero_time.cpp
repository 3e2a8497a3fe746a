/*
 * Runs a timed slow-motion mode and keeps its effects going across level loads and disabling.
 * OnUseItem sets the flag and calls StartHeroTimeEffects; Update counts real time, feeds the
 * button and ends in HeroTimeOver, which undoes the effects and sends "OnItemUseOver". OnPostLoad
 * and OnEnable call StartHeroTimeEffects again while the flag is set, so that method must stay fit
 * for repeated calls. The timer is not touched by either, so the countdown goes on from where it
 * was.
 */
#include "hero/powerups/hero_time.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/counters/combo_counter.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/weapons/player_shooting.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

const engine::Name kOnItemUseOver("OnItemUseOver");
constexpr float kHeroTimeComboSpeed = 0.5f;
constexpr float kNormalComboSpeed = 1.0f;

engine::Ref<HeroTime> g_instance;
// Drops the static reference along with the world it points into, so it does not carry over into
// the next one.
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

HeroTime* HeroTime::GetInstance() { return Live(g_instance); }

void HeroTime::Awake() {
  g_instance = engine::Ref<HeroTime>(this);
  InitialisationController::RegisterPostLoadMessageObject(this, &HeroTime::OnPostLoad);
}

void HeroTime::OnDestroy() { InitialisationController::UnregisterPostLoadMessageObject(this, &HeroTime::OnPostLoad); }

void HeroTime::OnPostLoad() {
  // With no hero in the scene the old references stay as they are, and Live is checked at each
  // use.
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
    playerAnimation = hero->GetComponent<PlayerAnimation>();
    playerShooting = hero->GetComponent<PlayerShooting>();
    playerArmourController = hero->GetComponent<PlayerArmourController>();
  }
  // Has to come before the restart below, which asks this controller for the slow motion.
  slowTimeController = SlowTimeController::GetInstance();
  // Every load returns the time scale to its default and forgets the requests: a hero time that
  // carries on into the new scene asks again, and gives the new hero his hero-time modes.
  if (heroTimeActive && enabled()) StartHeroTimeEffects();
}

void HeroTime::Start() {
  message = InfoMessage::GetInstance();
  // A load may already have supplied the controller through OnPostLoad, so it is fetched only
  // while missing.
  if (!Live(slowTimeController)) slowTimeController = SlowTimeController::GetInstance();
  musicController = AudioControllerSingleton::FindInHierarchy<QzMusicController>();
}

void HeroTime::OnUseItem() {
  // A second use while running starts no effects again; it puts the timer back to 0, so the full
  // duration runs from that moment.
  if (!heroTimeActive) {
    heroTimeActive = true;
    const PlayerArmourController* armour = Live(playerArmourController);
    const engine::Transform* spawn = armour ? armour->KevlarParticlesSpawn() : nullptr;
    if (const engine::GameObject* effect = Live(playerPowerUpEffect); effect && spawn)
      ObjectPoolManager::InstantiatePooled(effect, spawn->position(), spawn->rotation());
    StartHeroTimeEffects();
    if (PlayerAnimation* animation = Live(playerAnimation); animation && !animation->Blocking())
      animation->PlayAnimation(PlayerAnimationType::NewWeapon, false);
    // Set here and not in StartHeroTimeEffects, because the combo counter outlives the level and
    // keeps this speed through a load.
    if (ComboCounter* combo = Live(comboCounter)) combo->SetTimeOutSpeed(kHeroTimeComboSpeed);
  }
  InGameAchievementManager::ReportAchievement("hero_time", 1);
  timer = 0.0f;
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(heroTimeDuration);
  if (InfoMessage* banner = Live(message)) banner->Display("HERO TIME", true, true);
}

void HeroTime::ResetPowerUp() {
  // Does nothing when idle. For a running hero time it sends no "OnItemUseOver" and leaves the
  // slow motion, the music and the hero's modes to others.
  if (!heroTimeActive) return;
  heroTimeActive = false;
  if (ComboCounter* combo = Live(comboCounter)) combo->SetTimeOutSpeed(kNormalComboSpeed);
}

void HeroTime::StartHeroTimeEffects() {
  // With the default values time slows to a fifth of its speed over 0.3 seconds.
  if (SlowTimeController* slow = Live(slowTimeController)) slow->SetTargetTimeScale(timeScale, slowDownTime);
  if (QzMusicController* music = Live(musicController)) music->CutToNewTrack(Live(heroMusic), true);
  if (PlayerAnimation* animation = Live(playerAnimation)) animation->ActivateHeroTime();
  if (PlayerShooting* shooting = Live(playerShooting)) shooting->ActivateHeroTime();
}

void HeroTime::Update() {
  if (!heroTimeActive) return;
  // Scaled time would stretch the countdown: at a scale of 0.2, 20 seconds of game time take 100
  // real ones.
  timer += DeltaRealtime::deltaRealtimeCapped();
  if (timer > heroTimeDuration) HeroTimeOver();
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(heroTimeDuration - timer);
}

void HeroTime::HeroTimeOver() {
  if (ComboCounter* combo = Live(comboCounter)) combo->SetTimeOutSpeed(kNormalComboSpeed);
  // Once the flag is clear, a later load, enable or disable no longer touches the effects.
  heroTimeActive = false;
  if (PlayerAnimation* animation = Live(playerAnimation)) animation->DeactivateHeroTime();
  if (PlayerShooting* shooting = Live(playerShooting)) shooting->DeactivateHeroTime();
  if (SlowTimeController* slow = Live(slowTimeController)) slow->ReturnToDefaultTimeScale(speedUpTime, false);
  if (QzMusicController* music = Live(musicController)) music->FadeInDefaultTrack();
  gameObject()->SendMessage(kOnItemUseOver, engine::SendMessageOptions::DontRequireReceiver);
}

void HeroTime::OnEnable() {
  if (heroTimeActive) StartHeroTimeEffects();
}

void HeroTime::OnDisable() {
  if (!heroTimeActive) return;
  // A zero duration gives normal speed back at once instead of easing over speedUpTime. The flag
  // and the timer are kept, so OnEnable can resume the rest.
  if (SlowTimeController* slow = Live(slowTimeController)) slow->ReturnToDefaultTimeScale(0.0f, false);
}

void RegisterHeroTimeClass() {
  using H = HeroTime;
  engine::ClassDB::Class<H, engine::Behaviour>("HeroTime")
      .Field("timeScale", &H::timeScale)
      .Field("slowDownTime", &H::slowDownTime)
      .Field("speedUpTime", &H::speedUpTime)
      .Field("heroTimeDuration", &H::heroTimeDuration)
      .Field("comboCounter", &H::comboCounter)
      .Field("playerPowerUpEffect", &H::playerPowerUpEffect)
      .Field("heroMusic", &H::heroMusic)
      .Field("hudButton", &H::hudButton)
      .Method("OnUseItem", &H::OnUseItem)
      .Method("ResetPowerUp", &H::ResetPowerUp)
      .Method("StartHeroTimeEffects", &H::StartHeroTimeEffects)
      .Method("HeroTimeOver", &H::HeroTimeOver);
}

}  // namespace game
