/*
 * Maps a tag to the object that bears it, in one static table shared by all callers. GetObject()
 * answers from a live entry and otherwise goes through SearchAndStore(), which asks the current
 * world and records the result. SetCachedObject() writes an entry directly, and
 * AquireCachedObjects() repeats the search for entries whose object is gone.
 */
#include "framework/utilities/cached_unique_tag_object_map.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

constexpr std::size_t kInitialRoom = 50;

struct Registry {
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> cachedObjects;
  bool preCached = false;
  bool debug = false;
};

// The table is built on first use, so it exists even for a call made while other static objects
// are still being initialised.
Registry& State() {
  static Registry registry;
  return registry;
}

engine::ResetOnWorld reset([] {
  Registry& r = State();
  r.cachedObjects.clear();
  r.cachedObjects.reserve(kInitialRoom);
  r.preCached = false;
  r.debug = false;
});

// Searches the scene and stores the answer, none included; an undefined tag stores nothing.
engine::GameObject* SearchAndStore(const std::string& tag, engine::TagStatus* status) {
  // Without a current world this stays NotFound, and an empty entry is stored as for a tag that
  // nobody bears.
  engine::TagStatus found = engine::TagStatus::NotFound;
  const engine::World* world = engine::World::Current();
  engine::GameObject* object = world ? world->FindWithTag(tag, &found) : nullptr;
  if (status) *status = found;
  // Returns before the store, so an entry already held under this tag stays as it was.
  if (found == engine::TagStatus::UndefinedTag) return nullptr;
  State().cachedObjects[tag] = engine::Ref<engine::GameObject>(object);
  return object;
}

void RefreshGone(const std::string& tag, const char* method) {
  engine::TagStatus status = engine::TagStatus::Found;
  SearchAndStore(tag, &status);
  if (status == engine::TagStatus::UndefinedTag) {
    engine::Log::Warning("CachedUniqueTagObjectMap.{}(): the tag \"{}\" is not defined, skipped", method, tag);
  }
}

}  // namespace

engine::GameObject* CachedUniqueTagObjectMap::GetObject(std::string_view tag, engine::TagStatus* status) {
  if (tag.empty()) {
    if (status) *status = engine::TagStatus::NotFound;
    return nullptr;
  }
  const std::string key(tag);
  auto& table = State().cachedObjects;
  // A remembered empty answer does not count as a hit: each request for such a tag searches the
  // scene again, which lets an object created later be found.
  if (auto it = table.find(key); it != table.end() && Live(it->second)) {
    if (status) *status = engine::TagStatus::Found;
    return it->second.Get();
  }
  return SearchAndStore(key, status);
}

void CachedUniqueTagObjectMap::SetCachedObject(std::string_view tag, engine::GameObject* object) {
  if (tag.empty()) return;
  Registry& r = State();
  const std::string key(tag);
  auto it = r.cachedObjects.find(key);
  // The message needs debug to be on and a live entry; filling an empty or gone entry is silent.
  if (it != r.cachedObjects.end() && Live(it->second) && r.debug) {
    engine::Log::Info("CachedUniqueTagObjectMap.SetCachedObject() : Cached object overridden. tag: {}", key);
  }
  r.cachedObjects[key] = engine::Ref<engine::GameObject>(object);
}

void CachedUniqueTagObjectMap::AquireCachedObjects(std::span<const std::string> preCacheTags) {
  Registry& r = State();
  for (auto& [tag, ref] : r.cachedObjects) {
    if (Live(ref)) continue;
    // Storing under an existing key does not disturb the walk.
    RefreshGone(tag, "AquireCachedObjects");
  }
  // The walk above runs on every call, the list below only on the first one after a reset; tags
  // passed in later calls are ignored.
  if (r.preCached) return;
  r.preCached = true;
  for (const std::string& tag : preCacheTags) {
    if (tag.empty()) continue;
    auto it = r.cachedObjects.find(tag);
    // An object that entered itself earlier, as CachedTag does, is kept and not searched for
    // again.
    if (it != r.cachedObjects.end() && Live(it->second)) continue;
    RefreshGone(tag, "AquireCachedObjects");
  }
}

bool CachedUniqueTagObjectMap::preCached() { return State().preCached; }
bool CachedUniqueTagObjectMap::debug() { return State().debug; }
void CachedUniqueTagObjectMap::SetDebug(bool debug) { State().debug = debug; }

const std::unordered_map<std::string, engine::Ref<engine::GameObject>>& CachedUniqueTagObjectMap::cachedObjects() {
  return State().cachedObjects;
}

}  // namespace game
