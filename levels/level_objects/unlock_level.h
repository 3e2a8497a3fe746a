#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PersistantLevelDataManager;

// Opens a level from scene scripting (scene events call it). Only the standard levels are
// unlocked; every call then asks the level table to save, which it does at once.
class UnlockLevel final : public engine::Behaviour {
 public:
  engine::Ref<PersistantLevelDataManager> levelData;

  // The active scene's level.
  void UnlockCurrentLevel();
  void UnlockLevelByIndex(std::int32_t levelIndex);

  void Awake() override;
};

void RegisterUnlockLevelClass();

}  // namespace game
