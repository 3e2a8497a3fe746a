#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

// An object counts as missing once it is freed or marked for destruction: what to test before
// touching a reference kept across frames.
[[nodiscard]] inline bool IsLive(const engine::Object* object) { return object && !object->IsDestroyed(); }

template <typename T>
[[nodiscard]] T* Live(const engine::Ref<T>& ref) {
  T* object = ref.Get();
  return IsLive(object) ? object : nullptr;
}

}  // namespace game
