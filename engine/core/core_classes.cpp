/*
 * Registers the engine's core classes with ClassDB, on the first call only, each base ahead of the
 * classes that derive from it.
 */
#include "engine/core/core_classes.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"

namespace engine {

void RegisterCoreClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  ClassDB::Class<Object>("Object");
  ClassDB::Class<GameObject, Object>("GameObject");
  ClassDB::Class<Component, Object>("Component");
  ClassDB::Class<Transform, Component>("Transform");
  ClassDB::Class<Behaviour, Component>("Behaviour");
}

}  // namespace engine
