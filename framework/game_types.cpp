#include "framework/game_types.h"

#include "engine/engine_types.h"
#include "framework/execution_priorities.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
  RegisterExecutionPriorities();
  // Each game folder adds its own registration function here, one line each.
}

}  // namespace game
