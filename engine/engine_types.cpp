#include "engine/engine_types.h"

#include "engine/core/core_classes.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreClasses();
  // Each engine area adds its own registration function here, one line each.
}

}  // namespace engine
