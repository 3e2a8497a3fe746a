#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class StatCounter;

// Counts the hero's shots and accurate hits and keeps the whole-number accuracy percentage the HUD
// and the score tally show. Lives on the HUD object tagged "AccuracyCounter".
class AccuracyCounter final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<StatCounter> totalShots;
  engine::Ref<StatCounter> totalHits;
  engine::Ref<StatCounter> accuracy;
  // Hits may outnumber shots (explosions count a hit without a shot).
  bool enableOver100PercentAccuracy = true;

  void AddShot();
  void AddHit();
  // Hits × 100 / shots in single precision, cut towards zero; 0 before the first shot.
  [[nodiscard]] std::int32_t GetAccuracy() const;
  void UpdateAccuracy();

  void Update() override { UpdateAccuracy(); }
};

void RegisterAccuracyCounterClass();

}  // namespace game
