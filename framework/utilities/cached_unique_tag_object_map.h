#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

// The registry of objects that bear a tag no other object bears (the hero, the cameras, the HUD
// counters...). It answers from its table, searches the scene on a miss and remembers the answer,
// also when it is none. It does not own the objects: an entry whose object was destroyed is gone,
// like an empty one, and is searched for again.
class CachedUniqueTagObjectMap {
 public:
  CachedUniqueTagObjectMap() = delete;

  // None for an empty tag (the table is not touched). `status` tells an undefined tag (rejected
  // by the engine's search, nothing stored) from one no active object bears.
  [[nodiscard]] static engine::GameObject* GetObject(std::string_view tag, engine::TagStatus* status = nullptr);
  // Stores the object under the tag, replacing what was there; an empty tag does nothing.
  static void SetCachedObject(std::string_view tag, engine::GameObject* object);
  // Refreshes every gone entry; the first call of a run also pre-caches `preCacheTags`.
  static void AquireCachedObjects(std::span<const std::string> preCacheTags);

  [[nodiscard]] static bool preCached();
  // When set, replacing a live entry is logged.
  [[nodiscard]] static bool debug();
  static void SetDebug(bool debug);
  // The table as it stands (for inspection and tests).
  [[nodiscard]] static const std::unordered_map<std::string, engine::Ref<engine::GameObject>>& cachedObjects();
};

// The component of the object that bears the unique tag, or none.
template <typename T>
[[nodiscard]] T* TaggedComponent(std::string_view tag) {
  engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(tag);
  return tagged ? tagged->GetComponent<T>() : nullptr;
}

}  // namespace game
