#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Makes chosen integer counters permanent in the statistics file. So far it only names the keys a
// counter is saved under.
class StatisticsManager : public engine::Behaviour {
 public:
  // Written to the file by value name.
  enum class StatID : std::int32_t { None = 0, BodyCount = 1, RankXP = 2, TotalShots = 3, TotalHits = 4 };
};

void RegisterStatisticsManagerTypes();

}  // namespace game
