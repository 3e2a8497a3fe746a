#include "levels/persistant_level_data_manager.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "levels/level_data.h"

namespace game {
namespace {

engine::Ref<PersistantLevelDataManager> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

PersistantLevelDataManager* HeldInstance() {
  PersistantLevelDataManager* table = g_instance.Get();
  return table && !table->IsDestroyed() ? table : nullptr;
}

}  // namespace

PersistantLevelDataManager* PersistantLevelDataManager::GetInstance() {
  if (PersistantLevelDataManager* held = HeldInstance()) return held;
  engine::GameObject* holder = CachedUniqueTagObjectMap::GetObject("SceneTransferData");
  PersistantLevelDataManager* table = holder ? holder->GetComponent<PersistantLevelDataManager>() : nullptr;
  if (table) g_instance = engine::Ref<PersistantLevelDataManager>(table);
  return table;
}

LevelData* PersistantLevelDataManager::GetLevelData(int sceneIndex) const {
  for (const engine::Ref<LevelData>& ref : levelData) {
    LevelData* record = ref.Get();
    if (record && !record->IsDestroyed() && record->sceneIndex == sceneIndex) return record;
  }
  return nullptr;
}

void PersistantLevelDataManager::Awake() {
  // A later table leaves the held one alone and does nothing.
  if (PersistantLevelDataManager* held = HeldInstance(); held && held != this) return;
  std::vector<LevelData*> records;
  gameObject()->GetComponentsInChildren(records);
  levelData.assign(records.begin(), records.end());
  g_instance = engine::Ref<PersistantLevelDataManager>(this);
}

void RegisterPersistantLevelDataManagerClass() {
  engine::ClassDB::Class<PersistantLevelDataManager, engine::Behaviour>("PersistantLevelDataManager");
}

}  // namespace game
