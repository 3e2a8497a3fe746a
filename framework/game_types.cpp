#include "framework/game_types.h"

#include "engine/engine_types.h"
#include "framework/execution_priorities.h"
#include "framework/register_framework_types.h"
#include "hero/register_hero_types.h"
#include "levels/register_levels_types.h"
#include "progression/register_progression_types.h"
#include "store/register_store_types.h"
#include "ui/register_ui_types.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
  RegisterExecutionPriorities();
  RegisterFrameworkTypes();
  RegisterUITypes();
  RegisterHeroTypes();
  RegisterLevelsTypes();
  RegisterProgressionTypes();
  RegisterStoreTypes();
  // Each game folder adds its own registration function here, one line each.
}

}  // namespace game
