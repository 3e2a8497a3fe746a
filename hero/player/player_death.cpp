/*
 * Turns damage and kill messages into the end of a game. Each hit resets achievements and records
 * its damage type, which a later game-over kill reads, so OnDamaged has to come before OnKill for
 * the type to be current. That kill starts two separate timelines: a coroutine for sound, banner
 * and menu, and a delayed call that places the blood.
 */
#include "hero/player/player_death.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "progression/achievements/in_game_achievement.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

const engine::Name kSpawnBlood("SpawnBlood");

}  // namespace

void PlayerDeath::Awake() {
  infoMessage = InfoMessage::GetInstance();
  menuManager = UIMenuManager::GetInstance();
}

void PlayerDeath::OnDamaged(OnDamagedParameters& parameters) {
  using Type = InGameAchievement::CompletionType;
  InGameAchievementManager::ResetType(Type::DamageCounter);
  InGameAchievementManager::ResetType(Type::DamageCounterRecordProgress);
  InGameAchievementManager::ResetAchievement("perfect");
  // Kept for OnKill, which is told only whether the game is over. A kill with no earlier damage
  // finds the default, Bullet, and so leaves blood.
  damageType = parameters.damageType;
}

void PlayerDeath::OnKill(bool gameOver) {
  // A contact hazard's sham death respawns the hero at the last checkpoint instead.
  if (!gameOver) return;
  InGameAchievementManager::ResetType(InGameAchievement::CompletionType::LifeCounter);
  InGameAchievementManager::ResetAchievement("invincible");
  StartCoroutine(DeathSequence());
  // Runs beside the coroutine, so the blood does not wait for the banner.
  if (damageType != DamageType::Fall) Invoke(kSpawnBlood, bloodPoolDelay);
}

void PlayerDeath::SpawnBlood() {
  const engine::GameObject* blood = Live(poolOfBlood);
  const engine::Transform* spawn = Live(bloodPoolSpawn);
  if (!blood || !spawn) return;
  ObjectPoolManager::InstantiatePooled(blood, spawn->position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Routine PlayerDeath::DeathSequence() {
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>(); source && Live(gameOverSound))
    source->PlayOneShot(gameOverSound.Get());
  if (InfoMessage* banner = Live(infoMessage)) {
    banner->ForceHideMessage();
    // Display's result is used as the time the banner needs to appear: if it returns 1.0, the
    // default delay makes the wait 1.5 seconds.
    const float shown = banner->Display(gameOverText, false, true);
    co_await engine::WaitForSeconds(shown + deadMessageDelay);
  }
  // Looked up again because the banner may have gone during the wait. Waiting for the hide keeps
  // the menu from opening over it.
  if (InfoMessage* banner = Live(infoMessage)) co_await engine::WaitForSeconds(banner->HideMessage(gameOverText));
  UIMenuManager* menus = Live(menuManager);
  if (!menus) co_return;
  const std::string& menu = GameModeManager::GetEnableContinues() ? continueScreenName : tallyScreenName;
  menus->TransitionToMenu(menu, TransitionType::Forward, StackOptions::Clear, TransitionOptions::TransitionBoth);
}

void RegisterPlayerDeathClass() {
  using P = PlayerDeath;
  engine::ClassDB::Class<P, engine::Behaviour>("PlayerDeath")
      .Field("gameOverText", &P::gameOverText)
      .Field("gameOverSound", &P::gameOverSound)
      .Field("deadMessageDelay", &P::deadMessageDelay)
      .Field("continueScreenName", &P::continueScreenName)
      .Field("tallyScreenName", &P::tallyScreenName)
      .Field("poolOfBlood", &P::poolOfBlood)
      .Field("bloodPoolDelay", &P::bloodPoolDelay)
      .Field("bloodPoolSpawn", &P::bloodPoolSpawn)
      .Method("OnDamaged", &P::OnDamaged)
      .Method("OnKill", &P::OnKill)
      .Method("SpawnBlood", &P::SpawnBlood);
}

}  // namespace game
