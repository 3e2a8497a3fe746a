/*
 * Registers the marker component and its single flag with the class database, under their code
 * names.
 */
#include "levels/level_data_loaded_listener.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterLevelDataLoadedListenerClass() {
  engine::ClassDB::Class<LevelDataLoadedListener, engine::Behaviour>("LevelDataLoadedListener")
      .Field("removeMe", &LevelDataLoadedListener::removeMe);
}

}  // namespace game
