/*
 * Enters MultiKill in the class table, with no fields or methods.
 */
#include "levels/awards/multi_kill.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterMultiKillClass() { engine::ClassDB::Class<MultiKill, engine::Behaviour>("MultiKill"); }

}  // namespace game
