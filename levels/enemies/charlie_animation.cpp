#include "levels/enemies/charlie_animation.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterCharlieAnimationClass() { engine::ClassDB::Class<CharlieAnimation, engine::Behaviour>("CharlieAnimation"); }

}  // namespace game
