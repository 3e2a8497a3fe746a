#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "levels/game_modes/game_mode_settings.h"
#include "levels/game_modes/game_modes.h"

namespace game {

// The one holder of the current game mode, the per-mode settings, the levels accomplished in
// the run and the difficulty ramp that enemies read. It sits on the persistent level-table object.
// Every operation is static and safe without a manager: queries answer fixed defaults and
// commands do nothing.
class GameModeManager final : public engine::Behaviour {
 public:
  static constexpr std::int32_t GameModesFirst = 1;
  static constexpr std::int32_t GameModesCount = 6;
  static constexpr GameModes defaultGameMode = GameModes::Timebomb;

  // Scene data: the start mode and one settings entry per mode, indexed by the mode's value.
  GameModes gameMode = GameModes::None;
  std::int32_t initialLevel = 0;
  std::vector<GameModeSettings> modeSettings;
  // State.
  std::int32_t levelCount = 0;
  std::int32_t difficulty = 0;
  float continueDifficultyFactor = 1.0f;

  // The live manager, or null.
  [[nodiscard]] static GameModeManager* gameModeManagerInstance();

  [[nodiscard]] static GameModes GetGameMode();
  static void SetGameMode(GameModes newGameMode);
  static void ResetMode();
  [[nodiscard]] static std::int32_t GetInitialLevel();
  static void SetInitialLevel(std::int32_t level);
  // Null without a manager or an entry for the mode.
  [[nodiscard]] static const GameModeSettings* GetModeSettings(GameModes mode);
  [[nodiscard]] static const GameModeSettings* GetCurrentModeSettings();
  [[nodiscard]] static std::string GetModeName();
  [[nodiscard]] static std::string GetModeName(GameModes mode);
  [[nodiscard]] static std::string GetModeLeaderboardID();
  [[nodiscard]] static std::string GetModeLeaderboardID(GameModes mode);
  [[nodiscard]] static std::string GetModeLeaderboardSuffix();
  [[nodiscard]] static std::string GetModeLeaderboardSuffix(GameModes mode);
  [[nodiscard]] static GameModeSettings::LevelsType GetLevelsType();
  [[nodiscard]] static GameModeSettings::LevelsType GetLevelsType(GameModes gameMode);
  [[nodiscard]] static GameModeSettings::ScoringType GetScoringType();
  [[nodiscard]] static GameModeSettings::TallyScreenType GetTallyScreenType();
  [[nodiscard]] static GameModeSettings::TallyScreenEvent GetTallyScreenEvent();
  [[nodiscard]] static bool GetEnableContinues();
  [[nodiscard]] static bool GetBuyContinues();
  [[nodiscard]] static bool GetEnableArmourDrops();
  [[nodiscard]] static bool GetWeaponDrops();
  [[nodiscard]] static std::int32_t GetLevelCount();
  static void LevelAccomplished();
  static void ContinueUsed();
  [[nodiscard]] static std::int32_t GetDifficultyCount();

  // Becomes the manager when none is; a later one removes its own component. The level table
  // runs it ahead of the engine, so a second run for the same component changes nothing.
  void Awake() override;
};

void RegisterGameModeManagerClass();

}  // namespace game
