/*
 * Registers the abstract bullet base as a behaviour, without fields or methods.
 */
#include "levels/enemies/bullet.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterBulletClass() { engine::ClassDB::Class<Bullet, engine::Behaviour>("Bullet"); }

}  // namespace game
