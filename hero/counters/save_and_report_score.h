#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class StatCounter;

// The level end's record keeping in modes with a score tally: a new high score goes into the level
// table, and the leaderboards hear of the level either way.
class SaveAndReportScore final : public engine::Behaviour {
 public:
  // Taken from the mission score counter in the first frame.
  engine::Ref<StatCounter> scoreCounter;
  engine::Ref<StatCounter> accuracyCounter;

  void SaveAndReportScoreForNonMedalModes();

  void Start() override;
};

void RegisterSaveAndReportScoreClass();

}  // namespace game
