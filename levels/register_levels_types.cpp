#include "levels/register_levels_types.h"

#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

void RegisterLevelsTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Level table.
  RegisterLevelDataClass();
  RegisterPersistantLevelDataManagerClass();
}

}  // namespace game
