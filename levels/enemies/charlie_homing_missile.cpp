/*
 * Registers CharlieHomingMissile by name, with no fields or methods of its own.
 */
#include "levels/enemies/charlie_homing_missile.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterCharlieHomingMissileClass() {
  engine::ClassDB::Class<CharlieHomingMissile, engine::Behaviour>("CharlieHomingMissile");
}

}  // namespace game
