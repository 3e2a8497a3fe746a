/*
 * Puts the hero into robo armour for a stretch of game time, with a blink at the start and another
 * as a warning before the end. OnUseItem switches armour, blink and music on; Update counts, calls
 * RoboWarnTimeout once near the end and RoboInvincibilityOver at the limit, and feeds the button
 * throughout. OnPostLoad must have run first, since it supplies the hero's components, the model
 * to blink and the warning's lead time.
 */
#include "hero/powerups/robo_invicibility.h"

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

const engine::Name kOnItemUseOver("OnItemUseOver");
// The warning blink outlasts the power-up by this much.
constexpr float kWarningOverrun = 0.1f;

}  // namespace

void RoboInvicibility::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &RoboInvicibility::OnPostLoad);
}

void RoboInvicibility::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &RoboInvicibility::OnPostLoad);
}

void RoboInvicibility::OnPostLoad() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  playerObject = hero;
  playerModelObject = CachedUniqueTagObjectMap::GetObject("HeroModel");
  armourController = hero ? hero->GetComponent<PlayerArmourController>() : nullptr;
  playerAnimation = hero ? hero->GetComponent<PlayerAnimation>() : nullptr;
  const engine::AnimationClip* warning = Live(roboFlashTimeout);
  // The lead time is the clip's length less the overrun: a 2-second clip gives 1.9, so its blink
  // starts 1.9 seconds before the end and finishes 0.1 after it. With no clip the value is -0.1,
  // which puts the warning point past the end.
  timeoutAnimationLength = (warning ? warning->length() : 0.0f) - kWarningOverrun;
}

void RoboInvicibility::Start() {
  message = InfoMessage::GetInstance();
  musicController = AudioControllerSingleton::FindInHierarchy<QzMusicController>();
}

void RoboInvicibility::OnUseItem() {
  // A use while the armour is on skips this block and only renews the countdown, achievement
  // report and banner.
  if (!roboOn) {
    PlayerArmourController* armour = Live(armourController);
    if (armour) armour->ActivateRoboKevlar();
    if (PlayerAnimation* animation = Live(playerAnimation); animation && !animation->Blocking())
      animation->PlayAnimation(PlayerAnimationType::NewWeapon, false);
    // The effect appears at the armour's particle spawn point, so without an armour controller
    // there is none.
    const engine::Transform* spawn = armour ? armour->KevlarParticlesSpawn() : nullptr;
    if (const engine::GameObject* effect = Live(playerPowerUpEffect); effect && spawn)
      ObjectPoolManager::InstantiatePooled(effect, spawn->position(), spawn->rotation());
    Blink(roboFlashOn);
    if (QzMusicController* music = Live(musicController)) music->CutToNewTrack(Live(roboMusic), true);
    // Arms the warning again, as the previous run left it marked as given.
    warnStarted = false;
  }
  InGameAchievementManager::ReportAchievement("robo_brakka", 1);
  // Set after the block above, which relies on the old value to tell a fresh start from a renewed
  // one.
  roboOn = true;
  timer = 0.0f;
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(roboInvincibilityTime);
  if (InfoMessage* banner = Live(message)) banner->Display("ROBO BRAKKA", true, true);
}

void RoboInvicibility::Update() {
  if (!roboOn) return;
  timer += engine::Time::deltaTime();
  // The flag limits the warning to one call, although the time condition stays true on each later
  // frame. The check stands before the end check, so a long frame that crosses both points still
  // warns first.
  if (timer > roboInvincibilityTime - timeoutAnimationLength && !warnStarted) RoboWarnTimeout();
  if (timer > roboInvincibilityTime) RoboInvincibilityOver();
  if (ConsumableItemHUDButton* button = Live(hudButton)) button->SetTimer(roboInvincibilityTime - timer);
}

void RoboInvicibility::RoboWarnTimeout() {
  // Set before the early return, so a warning that cannot be shown is not tried again every frame.
  warnStarted = true;
  const PlayerArmourController* armour = Live(armourController);
  // Armour that is already gone needs no warning, so neither the blink nor the music change
  // happens.
  if (!Live(invincibilityEffect) || !armour || !armour->roboKevlarActive) return;
  Blink(roboFlashTimeout);
  // The default music returns with the warning, so it is already fading in when the armour ends;
  // RoboInvincibilityOver does not touch the music.
  if (QzMusicController* music = Live(musicController)) music->FadeInDefaultTrack();
}

void RoboInvicibility::RoboInvincibilityOver() {
  if (PlayerArmourController* armour = Live(armourController)) armour->DeactiveRoboKevlar();
  gameObject()->SendMessage(kOnItemUseOver, engine::SendMessageOptions::DontRequireReceiver);
  roboOn = false;
}

// Both blinks share one blinker, so each call hands it a new clip and a fresh list of targets
// before starting it.
void RoboInvicibility::Blink(const engine::Ref<engine::AnimationClip>& clip) {
  BlinkerParameters* blink = Live(invincibilityEffect);
  if (!blink) return;
  blink->animationClip = clip;
  // Without clearing, the second blink of a run would list every renderer twice, and renderers of
  // an earlier level's model would stay in the list.
  blink->targets.clear();
  if (const engine::GameObject* model = Live(playerModelObject)) {
    // The true argument takes in inactive children too, so parts of the model that are hidden now
    // are also among the targets.
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true))
      blink->targets.emplace_back(renderer);
  }
  blink->StartBlink();
}

void RegisterRoboInvicibilityClass() {
  using R = RoboInvicibility;
  // The button starts this power-up by sending "OnUseItem", so that name has to stay equal to the
  // one it sends.
  engine::ClassDB::Class<R, engine::Behaviour>("RoboInvicibility")
      .Field("roboInvincibilityTime", &R::roboInvincibilityTime)
      .Field("invincibilityEffect", &R::invincibilityEffect)
      .Field("roboFlashOn", &R::roboFlashOn)
      .Field("roboFlashTimeout", &R::roboFlashTimeout)
      .Field("roboMusic", &R::roboMusic)
      .Field("hudButton", &R::hudButton)
      .Field("playerPowerUpEffect", &R::playerPowerUpEffect)
      .Method("OnUseItem", &R::OnUseItem)
      .Method("RoboWarnTimeout", &R::RoboWarnTimeout)
      .Method("RoboInvincibilityOver", &R::RoboInvincibilityOver)
      .Method("ResetPowerUp", &R::ResetPowerUp);
}

}  // namespace game
