/*
 * Puts the component's own object into the unique-tag registry on Awake(), so that later lookups
 * of its tag find it without a scene search; an object with an empty tag is only logged.
 */
#include "framework/utilities/cached_tag.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

void CachedTag::Awake() {
  const std::string& tag = gameObject()->tag();
  if (tag.empty()) {
    engine::Log::Warning("CachedTag.Awake(): object has no tag: {}.", gameObject()->name());
    return;
  }
  CachedUniqueTagObjectMap::SetCachedObject(tag, gameObject());
}

void RegisterCachedTagClass() { engine::ClassDB::Class<CachedTag, engine::Behaviour>("CachedTag"); }

}  // namespace game
