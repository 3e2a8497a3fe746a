/*
 * Keeps the run's mode, level count and difficulty ramp behind static functions that share one
 * reference to the manager. Awake claims that reference, Manager resolves it for each call, and
 * EntryOf and FieldOf turn a mode into a setting or a fallback. SetGameMode starts progress over
 * through ResetMode; LevelAccomplished raises the ramp, ContinueUsed drops its factor, and
 * GetDifficultyCount combines factor and count.
 */
#include "levels/game_modes/game_mode_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/pooling/live.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

engine::Ref<GameModeManager> g_instance;
// Drops the reference when the world is reset, so a manager of one world isn't carried into the
// next.
engine::ResetOnWorld reset([] { g_instance.Reset(); });

GameModeManager* Manager() { return Live(g_instance); }

// The mode's value is the index, so the entries must stand in the order of the enum: with 7
// entries, value 6 finds the last one and 7 gives null. The result points into modeSettings and is
// valid only while that vector isn't resized.
const GameModeSettings* EntryOf(const GameModeManager& manager, GameModes mode) {
  const auto index = static_cast<std::size_t>(mode);
  // Scene data should hold every mode; a short table answers as a missing entry instead of
  // reading past its end.
  if (static_cast<std::int32_t>(mode) < 0 || index >= manager.modeSettings.size()) return nullptr;
  return &manager.modeSettings[index];
}

const GameModeSettings* Current() {
  const GameModeManager* manager = Manager();
  return manager ? EntryOf(*manager, manager->gameMode) : nullptr;
}

// A field of an entry, or the answer without one.
template <typename T>
T FieldOf(const GameModeSettings* entry, T GameModeSettings::*field, T fallback) {
  // The value is copied out, so callers don't depend on the table. A null entry can mean no
  // manager or no entry for the mode; both give the same fallback.
  return entry ? entry->*field : fallback;
}

}  // namespace

GameModeManager* GameModeManager::gameModeManagerInstance() { return Manager(); }

GameModes GameModeManager::GetGameMode() {
  const GameModeManager* manager = Manager();
  // Without a manager the answer is defaultGameMode, not the None that a new manager's field
  // starts with.
  return manager ? manager->gameMode : defaultGameMode;
}

void GameModeManager::SetGameMode(GameModes newGameMode) {
  GameModeManager* manager = Manager();
  if (!manager) return;
  manager->gameMode = newGameMode;
  // Runs even when the new mode equals the old one, so choosing the current mode again also
  // restarts the progress.
  ResetMode();
}

void GameModeManager::ResetMode() {
  GameModeManager* manager = Manager();
  if (!manager) return;
  // These two achievements start over together with the counters below. The mode and the initial
  // level are kept.
  InGameAchievementManager::ResetAchievement("around_the_world");
  InGameAchievementManager::ResetAchievement("multi_weaponry");
  manager->levelCount = 0;
  manager->difficulty = 0;
  // A reset puts the factor at 0, while a new component starts at 1.0, so after a reset the ramp
  // has to build up again.
  manager->continueDifficultyFactor = 0.0f;
}

std::int32_t GameModeManager::GetInitialLevel() {
  const GameModeManager* manager = Manager();
  return manager ? manager->initialLevel : 0;
}

void GameModeManager::SetInitialLevel(std::int32_t level) {
  if (GameModeManager* manager = Manager()) manager->initialLevel = level;
}

const GameModeSettings* GameModeManager::GetModeSettings(GameModes mode) {
  const GameModeManager* manager = Manager();
  return manager ? EntryOf(*manager, mode) : nullptr;
}

const GameModeSettings* GameModeManager::GetCurrentModeSettings() { return Current(); }

std::string GameModeManager::GetModeName() { return GetModeName(GetGameMode()); }

std::string GameModeManager::GetModeName(GameModes mode) {
  const GameModeManager* manager = Manager();
  // The two placeholders tell the cases apart: this one means no manager, the other a mode without
  // a settings entry.
  if (!manager) return "UNDEFINED1";
  const GameModeSettings* entry = EntryOf(*manager, mode);
  return entry ? entry->displayName : "UNDEFINED2";
}

std::string GameModeManager::GetModeLeaderboardID() {
  return FieldOf(Current(), &GameModeSettings::modeLeaderboardID, std::string());
}

std::string GameModeManager::GetModeLeaderboardID(GameModes mode) {
  return FieldOf(GetModeSettings(mode), &GameModeSettings::modeLeaderboardID, std::string());
}

std::string GameModeManager::GetModeLeaderboardSuffix() {
  return FieldOf(Current(), &GameModeSettings::modeLeaderboardSuffix, std::string());
}

std::string GameModeManager::GetModeLeaderboardSuffix(GameModes mode) {
  return FieldOf(GetModeSettings(mode), &GameModeSettings::modeLeaderboardSuffix, std::string());
}

GameModeSettings::LevelsType GameModeManager::GetLevelsType() {
  return FieldOf(Current(), &GameModeSettings::levels, GameModeSettings::LevelsType::Standard);
}

GameModeSettings::LevelsType GameModeManager::GetLevelsType(GameModes gameMode) {
  return FieldOf(GetModeSettings(gameMode), &GameModeSettings::levels, GameModeSettings::LevelsType::Standard);
}

GameModeSettings::ScoringType GameModeManager::GetScoringType() {
  return FieldOf(Current(), &GameModeSettings::scoringType, GameModeSettings::ScoringType::Standard);
}

GameModeSettings::TallyScreenType GameModeManager::GetTallyScreenType() {
  return FieldOf(Current(), &GameModeSettings::tallyScreenType, GameModeSettings::TallyScreenType::Score);
}

GameModeSettings::TallyScreenEvent GameModeManager::GetTallyScreenEvent() {
  return FieldOf(Current(), &GameModeSettings::tallyScreenEvent, GameModeSettings::TallyScreenEvent::LevelEnd);
}

// Fallbacks differ by feature: without an entry, continues and armour drops are on, while bought
// continues and weapon drops are off.
bool GameModeManager::GetEnableContinues() { return FieldOf(Current(), &GameModeSettings::enableContinues, true); }

bool GameModeManager::GetBuyContinues() { return FieldOf(Current(), &GameModeSettings::buyContinues, false); }

bool GameModeManager::GetEnableArmourDrops() { return FieldOf(Current(), &GameModeSettings::enableArmourDrops, true); }

bool GameModeManager::GetWeaponDrops() { return FieldOf(Current(), &GameModeSettings::weaponDrops, false); }

std::int32_t GameModeManager::GetLevelCount() {
  const GameModeManager* manager = Manager();
  return manager ? manager->levelCount : 0;
}

void GameModeManager::LevelAccomplished() {
  GameModeManager* manager = Manager();
  if (!manager) return;
  // Levels are counted in every mode, ahead of the check that lets only modes with
  // increaseDifficulty move the ramp.
  manager->levelCount += 1;
  const GameModeSettings* entry = Current();
  if (!entry || !entry->increaseDifficulty) return;
  // From 0 the factor gains 0.2 a level and reaches 1.0 at the fifth, where it is capped.
  if (manager->continueDifficultyFactor < 1.0f)
    manager->continueDifficultyFactor = std::min(manager->continueDifficultyFactor + 0.2f, 1.0f);
  manager->difficulty += 1;
}

void GameModeManager::ContinueUsed() {
  // The difficulty count itself is kept, so the ramp recovers quickly. At difficulty 6 the result
  // falls to 0, and the next accomplished level gives 0.2 * 7 = 1.4, read as 1.
  if (GameModeManager* manager = Manager()) manager->continueDifficultyFactor = 0.0f;
}

std::int32_t GameModeManager::GetDifficultyCount() {
  const GameModeManager* manager = Manager();
  if (!manager) return 0;
  const float count = manager->continueDifficultyFactor * static_cast<float>(manager->difficulty);
  // The cast drops the fraction: three levels after a reset give 0.6 * 3 = 1.8, so 1, and five
  // give 1.0 * 5 = 5.
  return static_cast<std::int32_t>(count);
}

void GameModeManager::Awake() {
  GameModeManager* held = Manager();
  // Tested before the destroy below, because a second run on the holder would otherwise remove the
  // manager itself.
  if (held == this) return;
  if (held) {
    gameObject()->world().Destroy(this);
    return;
  }
  g_instance = engine::Ref<GameModeManager>(this);
}

void RegisterGameModeManagerClass() {
  engine::ClassDB::Class<GameModeManager, engine::Behaviour>("GameModeManager")
      .Field("gameMode", &GameModeManager::gameMode)
      .Field("initialLevel", &GameModeManager::initialLevel)
      .Field("modeSettings", &GameModeManager::modeSettings)
      .Field("levelCount", &GameModeManager::levelCount)
      .Field("difficulty", &GameModeManager::difficulty)
      .Field("continueDifficultyFactor", &GameModeManager::continueDifficultyFactor);
}

}  // namespace game
