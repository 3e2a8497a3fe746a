#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class LevelData;

// The level table: the persistent component on the object tagged "SceneTransferData", whose
// records are the LevelData components of that object and its descendants. So far it answers the
// lookups the audio players make.
class PersistantLevelDataManager final : public engine::Behaviour {
 public:
  // The records, in hierarchy order, gathered when the table is created.
  std::vector<engine::Ref<LevelData>> levelData;

  // The held table; while none is held, the table of the object registered under the unique tag
  // "SceneTransferData", which is then held. None when there is no such object or it has no table.
  [[nodiscard]] static PersistantLevelDataManager* GetInstance();

  // The first record whose sceneIndex is the given build index; none when there is no such record.
  [[nodiscard]] LevelData* GetLevelData(int sceneIndex) const;

  void Awake() override;
};

void RegisterPersistantLevelDataManagerClass();

}  // namespace game
