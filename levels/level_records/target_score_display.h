#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PersistantLevelDataManager;
class StatCounter;

// The HUD's target: the level's high score in the current mode, set in its first frame.
class TargetScoreDisplay final : public engine::Behaviour {
 public:
  engine::Ref<StatCounter> targetScore;
  engine::Ref<PersistantLevelDataManager> leveldata;

  void Awake() override;
  void Start() override;
};

void RegisterTargetScoreDisplayClass();

}  // namespace game
