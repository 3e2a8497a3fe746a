#include "hero/register_hero_types.h"

#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "hero/statistics/statistics_manager.h"

namespace game {

void RegisterHeroTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Statistics: the save keys before the counters that carry them.
  RegisterStatisticsManagerTypes();
  // Counters.
  RegisterStatCounterClass();
  RegisterStatCounterFloatClass();
}

}  // namespace game
