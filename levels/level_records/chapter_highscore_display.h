#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "levels/game_modes/game_modes.h"

namespace game {

class PersistantLevelDataManager;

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

void RegisterChapterHighscoreDisplayClass();

}  // namespace game
