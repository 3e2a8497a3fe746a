/*
 * Looks scenes up in the current world's build list and asks that world to load them. The build
 * list and content folder live in a SceneCatalog, one per world, which SetBuildList fills and the
 * lookups read. The load calls go through MakeRequest, which checks the entry and its file and
 * packs a callback that builds the scene. Failures there are logged and end as a null operation,
 * or as nothing for LoadScene.
 */
#include "engine/scene/scene_manager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/content_json.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

// The content one world loads scenes from.
class SceneCatalog final : public WorldSystem {
 public:
  explicit SceneCatalog(World& world) : WorldSystem(world) {}
  std::filesystem::path folder;
  BuildList list;
};

// Which scene was asked for, for the lookup and the log lines.
struct SceneKey {
  // byName decides which of the other two is read. The name is only a view, so a key must not
  // outlive the call it was made for.
  int buildIndex = -1;
  std::string_view name;
  bool byName = false;
};

// The request for a listed scene whose file is there, or none (logged).
std::optional<SceneLoadRequest> MakeRequest(std::string_view method, World* world, const SceneKey& key,
                                            LoadSceneMode mode) {
  if (!world) {
    Log::Error("SceneManager.{}(): there is no world; nothing was loaded", method);
    return std::nullopt;
  }
  // A world that was never given a build list gets an empty catalog here, so the lookup below
  // fails with its usual log line.
  const SceneCatalog& catalog = world->GetOrAddSystem<SceneCatalog>();
  const BuildListEntry* entry = key.byName ? catalog.list.Find(key.name) : catalog.list.Find(key.buildIndex);
  if (!entry) {
    if (key.byName) {
      Log::Error("SceneManager.{}(): no scene is named \"{}\" in the build list; nothing was loaded", method, key.name);
    } else {
      Log::Error("SceneManager.{}(): no scene has build index {}; nothing was loaded", method, key.buildIndex);
    }
    return std::nullopt;
  }
  // Checked before anything is requested, so a missing file leaves the current scenes alone.
  if (!FileStore(catalog.folder).Exists(entry->file)) {
    Log::Error("SceneManager.{}(): the file \"{}\" of scene {} \"{}\" is missing from the content; nothing was loaded",
               method, entry->file, entry->buildIndex, entry->name);
    return std::nullopt;
  }
  SceneLoadRequest request;
  request.name = entry->name;
  request.path = entry->file;
  request.buildIndex = entry->buildIndex;
  request.mode = mode;
  // The folder and file are captured as copies, so the callback does not depend on the catalog,
  // whose list may be replaced before the world runs it.
  request.build = [folder = catalog.folder, file = entry->file](World& w, const Scene&) {
    const auto text = FileStore(folder).ReadText(file, kMaxContentFileBytes);
    // The file can still fail to read here although it existed at the request. By now the load is
    // under way, so the result is a scene without objects, not a refused request.
    if (!text) {
      Log::Error("SceneManager.LoadScene(): the file \"{}\" could not be read; the scene is empty", file);
      return;
    }
    SceneFile::Read(w, *text, file, SceneReadTarget::Live);
  };
  return request;
}

AsyncOperationPtr Request(std::string_view method, const SceneKey& key, LoadSceneMode mode) {
  World* world = World::Current();
  auto request = MakeRequest(method, world, key, mode);
  // A request exists only if MakeRequest found a world, so the pointer needs no second check.
  return request ? world->RequestSceneLoad(std::move(*request)) : nullptr;
}

}  // namespace

void SceneManager::SetBuildList(World& world, std::filesystem::path contentFolder, BuildList list) {
  SceneCatalog& catalog = world.GetOrAddSystem<SceneCatalog>();
  catalog.folder = std::move(contentFolder);
  catalog.list = std::move(list);
}

// Returns a reference, so the case without a world needs a lasting empty list. Otherwise the
// reference leads into the current world's catalog and must not be kept beyond that world.
const BuildList& SceneManager::buildList() {
  static const BuildList kNone;
  World* world = World::Current();
  return world ? world->GetOrAddSystem<SceneCatalog>().list : kNone;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Request("LoadScene", SceneKey{buildIndex, {}, false}, mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Request("LoadScene", SceneKey{-1, name, true}, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Request("LoadSceneAsync", SceneKey{buildIndex, {}, false}, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Request("LoadSceneAsync", SceneKey{-1, name, true}, mode);
}

AsyncOperationPtr SceneManager::LoadFirstScene() {
  World* world = World::Current();
  // Build index 0 is required: a list that starts at 1 fails here with a log line.
  auto request = MakeRequest("LoadFirstScene", world, SceneKey{0, {}, false}, LoadSceneMode::Single);
  return request ? world->LoadFirstScene(std::move(*request)) : nullptr;
}

Scene SceneManager::GetActiveScene() {
  const World* world = World::Current();
  return world ? world->activeScene() : Scene{};
}

int SceneManager::sceneCountInBuildSettings() { return buildList().size(); }

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  if (const World* world = World::Current()) {
    // Loaded scenes come first, and the first match wins if a scene is loaded more than once.
    for (const Scene& scene : world->loadedScenes())
      if (scene.buildIndex == buildIndex) return scene;
  }
  // A listed scene that is not loaded is still described from its build list entry, with 0 as its
  // first value; an unknown index gives a default Scene.
  const BuildListEntry* entry = buildList().Find(buildIndex);
  return entry ? Scene{0, entry->buildIndex, entry->name, entry->file} : Scene{};
}

int SceneManager::sceneCount() {
  const World* world = World::Current();
  return world ? static_cast<int>(world->loadedScenes().size()) : 0;
}

Scene SceneManager::GetSceneAt(int index) {
  const World* world = World::Current();
  // A negative index has to be refused before the cast to size_t below, which would make it huge.
  if (!world || index < 0) return {};
  const std::vector<Scene> scenes = world->loadedScenes();
  return index < static_cast<int>(scenes.size()) ? scenes[static_cast<std::size_t>(index)] : Scene{};
}

}  // namespace engine
