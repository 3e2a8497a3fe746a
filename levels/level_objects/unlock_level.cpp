/*
 * Unlocks a level in the shared level table and asks for a save. Awake fetches the table, and both
 * entry points end in UnlockLevelByIndex, which checks that the table is still there.
 */
#include "levels/level_objects/unlock_level.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_messages.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

void UnlockLevel::Awake() { levelData = PersistantLevelDataManager::GetInstance(); }

// The scene's build index serves directly as the level index, so the table has to number its
// levels the same way.
void UnlockLevel::UnlockCurrentLevel() { UnlockLevelByIndex(gameObject()->world().activeScene().buildIndex); }

void UnlockLevel::UnlockLevelByIndex(std::int32_t levelIndex) {
  PersistantLevelDataManager* table = Live(levelData);
  if (!table) {
    engine::Log::Error("UnlockLevel.UnlockLevelByIndex(): no level table, level {} not unlocked", levelIndex);
    return;
  }
  // Other level types skip the unlock but still reach the save request below.
  if (GameModeManager::GetLevelsType() == GameModeSettings::LevelsType::Standard) table->UnlockLevel(levelIndex);
  table->gameObject()->SendMessage(engine::Name(level_messages::kSaveLevelData));
}

void RegisterUnlockLevelClass() {
  engine::ClassDB::Class<UnlockLevel, engine::Behaviour>("UnlockLevel")
      .Field("levelData", &UnlockLevel::levelData)
      .Method("UnlockCurrentLevel", &UnlockLevel::UnlockCurrentLevel)
      .Method("UnlockLevelByIndex", &UnlockLevel::UnlockLevelByIndex);
}

}  // namespace game
