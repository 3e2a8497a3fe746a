#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "levels/game_modes/game_modes.h"

namespace game {

class PersistantLevelDataManager;
class StatCounter;

// The level table's records as menu texts. Those that show saved values refresh when a level save
// file loads and stop listening when destroyed.

// "Best: " and the chapter's score in its mode. It takes the table only in its first frame.
class ChapterHighscoreDisplay final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> scoreDisplay;
  GameModes modeType = GameModes::None;
  std::int32_t chapterIndex = 0;
  engine::Ref<PersistantLevelDataManager> levelData;

  void Refresh();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// The chapter's name, and its medals earned "/" available in the current game mode.
class ChapterMedalCounter final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> chapterName;
  engine::Ref<engine::TextMesh> medalCounter;
  std::int32_t chapterNumber = 0;
  engine::Ref<PersistantLevelDataManager> levelData;

  void Refresh();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// The mode's name and "Best: " with its score.
class GameModeHighscoreDisplay final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> scoreDisplay;
  GameModes modeType = GameModes::None;
  engine::Ref<engine::TextMesh> modeName;
  engine::Ref<PersistantLevelDataManager> levelData;

  void Refresh();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// The mode's name and its medals earned "/" available.
class GameModeMedalCounter final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> medalCounter;
  GameModes modeType = GameModes::None;
  engine::Ref<engine::TextMesh> modeName;
  engine::Ref<PersistantLevelDataManager> levelData;

  void Refresh();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// The HUD's target: the level's high score in the current mode, set in its first frame.
class TargetScoreDisplay final : public engine::Behaviour {
 public:
  engine::Ref<StatCounter> targetScore;
  engine::Ref<PersistantLevelDataManager> leveldata;

  void Awake() override;
  void Start() override;
};

// Menu-button hooks that choose the mode and the level a run starts from.
class GameModeSelector final : public engine::Behaviour {
 public:
  void SetMode(std::int32_t mode);
  void SetInitialLevel(std::int32_t level);
};

void RegisterLevelRecordTextClasses();

}  // namespace game
