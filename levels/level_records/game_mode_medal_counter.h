/*
 * Declares a component that shows medal totals for the mode set in modeType, not for the mode
 * being played; Awake fills levelData and each Refresh reads it.
 */
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "levels/game_modes/game_modes.h"

namespace game {

class PersistantLevelDataManager;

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

void RegisterGameModeMedalCounterClass();

}  // namespace game
