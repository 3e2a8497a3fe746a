/*
 * Resolves object ids through the current world and supplies the empty default name.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"

namespace engine {

Object::Object() = default;
Object::~Object() = default;

const std::string& Object::GetName() const {
  static const std::string kNone;
  return kNone;
}

Object* Object::Resolve(ObjectId id) {
  if (id.IsNull()) return nullptr;
  // Without a current world, every id reads as null.
  World* w = World::Current();
  return w ? w->Resolve(id) : nullptr;
}

}  // namespace engine
