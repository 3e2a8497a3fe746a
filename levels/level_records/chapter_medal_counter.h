#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"

namespace game {

class PersistantLevelDataManager;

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

void RegisterChapterMedalCounterClass();

}  // namespace game
