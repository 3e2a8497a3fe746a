/*
 * Loads resource files on demand and keeps one object per path for each world. Load normalises the
 * path and answers from the cache if it can; otherwise it finds and parses the file, then hands
 * the document to the template reader or to the loader registered for its kind. A loader may call
 * Load again, so the cache also tracks the paths being built and those that failed. The loader
 * table is shared by all worlds, while the folder, cache and failures belong to one.
 */
#include "engine/resources/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/content_json.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kTemplateKind = "Template";

// What one world has loaded: resources live as long as the world.
class ResourceCache final : public WorldSystem {
 public:
  explicit ResourceCache(World& world) : WorldSystem(world) {}

  fs::path folder;
  // An entry can outlast its object, so readers test Get() before they trust a hit.
  std::unordered_map<std::string, Ref<Object>> byPath;
  // The way back from object to path, keyed by KeyOf. Entries are not removed, so PathOf checks
  // them against byPath.
  std::unordered_map<std::uint64_t, std::string> pathById;
  std::set<std::string, std::less<>> loading;  // paths being built, to refuse a file that needs itself
  std::set<std::string, std::less<>> failed;   // files that did not load, and said why when they failed
};

std::unordered_map<std::string, Resources::Loader>& Loaders() {
  // Built on first use, so registering works whatever order static objects are initialised in.
  static std::unordered_map<std::string, Resources::Loader> loaders;
  return loaders;
}

// The index fills the upper 32 bits: index 2 with generation 5 gives 2 * 2^32 + 5 = 8589934597. A
// reused index with a new generation gets a different key.
std::uint64_t KeyOf(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

// The path without its extension; empty when it could leave the folder.
std::string Normalise(std::string_view path) {
  // "Meshes/Box.json" and "Meshes/Box" become the same key, so both share one cache entry.
  if (path.ends_with(".json")) path.remove_suffix(5);
  std::string key(path);
  if (key.empty() || !FileStore::IsSafeName(key + ".json")) return {};
  return key;
}

// Where a resource's file is: under the resources folder, or, for a mesh ("Meshes/Box"), in the
// content's meshes folder beside it, which holds the built-in shapes. Empty when neither has it.
fs::path LocateFile(const fs::path& folder, const std::string& key) {
  if (folder.empty()) return {};
  const std::string file = key + ".json";
  // The resources folder wins over the built-in shapes. For folder content/resources and key
  // "Meshes/Box", resources/Meshes/Box.json is tried first, then content/meshes/Box.json.
  if (FileStore(folder).Exists(file)) return folder / file;
  constexpr std::string_view kMeshes = "Meshes/";
  if (key.starts_with(kMeshes)) {
    const fs::path meshes = folder.parent_path() / "meshes";
    const std::string rest = file.substr(kMeshes.size());
    if (FileStore(meshes).Exists(rest)) return meshes / rest;
  }
  return {};
}

ResourceCache* CacheOfCurrentWorld() {
  World* world = World::Current();
  // Without a current world there is no cache and callers answer empty; otherwise it is created on
  // first use.
  return world ? &world->GetOrAddSystem<ResourceCache>() : nullptr;
}

Object* BuildTemplate(World& world, const json& document, const std::string& path) {
  const auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array() || objects->empty()) {
    Log::Error("Resources.Load(): \"{}\": the template holds no object; nothing was loaded", path);
    return nullptr;
  }
  const std::string fileName = fmt::format("resources/{}.json", path);
  SceneReadResult read;
  if (objects->size() > 1) {
    Log::Error("Resources.Load(): \"{}\": a template holds one root object; the objects after the first were skipped",
               path);
    // The copy keeps the document's other keys and swaps the list for its first object, so the
    // reader never creates the surplus ones.
    json single = document;
    single["objects"] = json::array({objects->front()});
    read = SceneFile::ReadDocument(world, single, fileName, SceneReadTarget::Assets);
  } else {
    read = SceneFile::ReadDocument(world, document, fileName, SceneReadTarget::Assets);
  }
  return read.roots.empty() ? nullptr : read.roots.front();
}

Object* BuildWithLoader(World& world, const json& document, const std::string& path, const std::string& kind) {
  const auto it = Loaders().find(kind);
  if (it == Loaders().end()) {
    Log::Error("Resources.Load(): \"{}\": no loader is registered for the kind \"{}\"; nothing was loaded", path, kind);
    return nullptr;
  }
  // A copy: the loader may load other resources, and so register more loaders.
  const Resources::Loader loader = it->second;
  // The loader gets only the last part of the path as the default name: "Textures/Medals/Gold"
  // gives "Gold".
  const std::size_t slash = path.rfind('/');
  Object* made = loader(world, document, slash == std::string::npos ? path : path.substr(slash + 1));
  // A loader must give its object to the world before it returns; the cache would otherwise refer
  // to something the world does not hold. A null result passes through without this message.
  if (made && world.Resolve(made->GetObjectId()) != made) {
    Log::Error("Resources.Load(): \"{}\": the \"{}\" loader did not adopt its object into the world; nothing was loaded",
               path, kind);
    return nullptr;
  }
  return made;
}

}  // namespace

void Resources::RegisterLoader(std::string kind, Loader loader) {
  // The template kind is reserved because Load handles it itself and never looks it up in the
  // table.
  if (kind.empty() || kind == kTemplateKind || !loader) {
    Log::Error("Resources.RegisterLoader(): the kind \"{}\" is reserved or the loader is empty; it was not registered", kind);
    return;
  }
  // The first registration wins. `kind` is copied rather than moved because the message below
  // still needs it.
  if (!Loaders().emplace(kind, std::move(loader)).second) {
    Log::Error("Resources.RegisterLoader(): a loader for the kind \"{}\" is registered already; the second was skipped", kind);
  }
}

void Resources::SetFolder(World& world, std::filesystem::path folder) {
  // Only later lookups use the new folder: objects already cached, and paths remembered as failed,
  // stay as they are.
  world.GetOrAddSystem<ResourceCache>().folder = std::move(folder);
}

std::filesystem::path Resources::Folder(const World& world) {
  // Asking does not create the cache, so a world that has none answers an empty path.
  const auto* cache = world.GetSystem<ResourceCache>();
  return cache ? cache->folder : fs::path();
}

Object* Resources::Load(std::string_view path) {
  ResourceCache* cache = CacheOfCurrentWorld();
  const std::string key = Normalise(path);
  if (!cache || key.empty()) return nullptr;
  if (const auto hit = cache->byPath.find(key); hit != cache->byPath.end()) {
    // A hit whose object is gone is dropped, and the file is then loaded afresh.
    if (Object* object = hit->second.Get()) return object;
    cache->byPath.erase(hit);
  }
  const fs::path located = LocateFile(cache->folder, key);
  // A missing file returns before the failure guard exists, so it is not remembered and can load
  // once it appears.
  if (located.empty()) return nullptr;
  const FileStore files(located.parent_path());
  const std::string file = located.filename().string();
  // A path in `failed` is not read again for this world, even if its file has changed since.
  if (cache->failed.contains(key)) return nullptr;
  // A file that fails from here on has logged why: remembered, every later reference to it answers
  // null without repeating the line.
  struct RememberFailure {
    ResourceCache& cache;
    const std::string& key;
    bool loaded = false;
    // Runs on each return below, so a new early exit counts as a failure unless `loaded` was set
    // first.
    ~RememberFailure() {
      if (!loaded) cache.failed.insert(key);
    }
  } failure{*cache, key};
  // If A needs B and B needs A, the inner load of A ends here and B gets null for it, which stops
  // the endless recursion.
  if (cache->loading.contains(key)) {
    Log::Error("Resources.Load(): \"{}\" needs itself while it loads; answered null", key);
    return nullptr;
  }
  const auto text = files.ReadText(file, kMaxContentFileBytes);
  if (!text) return nullptr;
  std::string error;
  const auto document = ParseContentJson(*text, &error);
  if (!document || !document->is_object()) {
    Log::Error("Resources.Load(): \"{}\": {}; nothing was loaded", key, document ? "the file holds no JSON object" : error);
    return nullptr;
  }
  // A file without "kind" is a template.
  std::string kind(kTemplateKind);
  if (const auto k = document->find("kind"); k != document->end()) {
    if (!k->is_string()) {
      Log::Error("Resources.Load(): \"{}\": the kind {} is not a name; nothing was loaded", key, JsonExcerpt(*k));
      return nullptr;
    }
    kind = k->get<std::string>();
  }

  // Marked before the build so that nested loads can see it, and unmarked afterwards whether or
  // not an object was made.
  cache->loading.insert(key);
  World& world = *World::Current();
  Object* made = kind == kTemplateKind ? BuildTemplate(world, *document, key) : BuildWithLoader(world, *document, key, kind);
  cache->loading.erase(key);
  if (!made) return nullptr;
  failure.loaded = true;
  cache->failed.erase(key);  // a file that needed itself failed inside its own load
  // Stored by key only now, since nested loads may have changed the map during the build.
  cache->byPath[key] = Ref<Object>(made);
  cache->pathById[KeyOf(made->GetObjectId())] = key;
  return made;
}

std::vector<Object*> Resources::LoadAll(std::string_view folder) {
  std::vector<Object*> out;
  ResourceCache* cache = CacheOfCurrentWorld();
  while (folder.ends_with('/')) folder.remove_suffix(1);
  // An empty folder name means the whole resources folder. The built-in meshes beside it are not
  // walked.
  if (!cache || cache->folder.empty() || (!folder.empty() && !FileStore::IsSafeName(folder))) return out;
  std::error_code error;
  const fs::path root = cache->folder / folder;
  if (!fs::is_directory(root, error)) return out;
  std::vector<std::string> paths;
  // A walk error ends the loop without throwing; the paths found so far are still loaded.
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->path().extension() != ".json") continue;
    // Relative to the resources folder, not to `root`, so that the result is a path Load accepts:
    // "Textures/Medals/Gold".
    fs::path relative = it->path().lexically_relative(cache->folder);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Directory order is unspecified; sorting makes the load order and the result repeatable.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths)
    if (Object* object = Load(path)) out.push_back(object);
  return out;
}

bool Resources::Exists(std::string_view path) {
  ResourceCache* cache = CacheOfCurrentWorld();
  const std::string key = Normalise(path);
  if (!cache || key.empty()) return false;
  // A live object counts even if its file is gone. Otherwise only the file's presence is tested,
  // so true does not promise that Load succeeds.
  if (const auto hit = cache->byPath.find(key); hit != cache->byPath.end() && hit->second.Get()) return true;
  return !LocateFile(cache->folder, key).empty();
}

std::string Resources::PathOf(const Object& resource) {
  ResourceCache* cache = CacheOfCurrentWorld();
  if (!cache) return {};
  const auto it = cache->pathById.find(KeyOf(resource.GetObjectId()));
  if (it == cache->pathById.end()) return {};
  const auto hit = cache->byPath.find(it->second);
  // The path must still lead to this very object, as it may have been loaded anew since. An object
  // reached by two paths answers the one loaded last.
  return hit != cache->byPath.end() && hit->second.Get() == &resource ? it->second : std::string();
}

}  // namespace engine
