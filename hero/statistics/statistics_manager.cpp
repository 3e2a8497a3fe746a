#include "hero/statistics/statistics_manager.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterStatisticsManagerTypes() {
  using StatID = StatisticsManager::StatID;
  engine::ClassDB::Enum<StatID>("StatisticsManager.StatID", {{"None", StatID::None},
                                                             {"BodyCount", StatID::BodyCount},
                                                             {"RankXP", StatID::RankXP},
                                                             {"TotalShots", StatID::TotalShots},
                                                             {"TotalHits", StatID::TotalHits}});
}

}  // namespace game
