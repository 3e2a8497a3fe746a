/*
 * Runs a bound method after looking its component up by id at call time; an unset callback does
 * nothing.
 */
#include "framework/startup/post_load_callback.h"

namespace game {

void PostLoadCallback::Invoke() const {
  if (!call_) return;
  engine::Object* object = engine::Object::Resolve(owner_);
  if (!object || object->IsDestroyed()) return;
  call_(object, method_);
}

bool PostLoadCallback::HasOwner() const { return engine::Object::Resolve(owner_) != nullptr; }

}  // namespace game
