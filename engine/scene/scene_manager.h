#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/scene/build_list.h"

namespace engine {

class World;

// Scene loading by build index or name, for the current world. Every load goes through
// World::RequestSceneLoad: it is applied at step 11 of the frame that asked (the code that asked
// runs on first), a single load replacing every non-persistent object and an additive one keeping
// them; World::sceneLoaded() notifies afterwards. A routine waits for a load with
// `co_await WaitForOperation(SceneManager::LoadSceneAsync(...))`, resuming at the next frame's
// step 5. An index or name the build list lacks, or a listed scene whose file is missing, is
// logged and loads nothing (the asynchronous forms then answer null, which a wait passes at once).
class SceneManager {
 public:
  // What a world loads scenes from: the content folder (scene files are relative to it) and the
  // build list. Kept for the world's life; ContentLoader sets it.
  static void SetBuildList(World& world, std::filesystem::path contentFolder, BuildList list);
  [[nodiscard]] static const BuildList& buildList();

  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Build index 0, through World::LoadFirstScene: the start-up hooks, then the load, before frame 1.
  static AsyncOperationPtr LoadFirstScene();

  [[nodiscard]] static Scene GetActiveScene();
  [[nodiscard]] static int sceneCountInBuildSettings();
  // The loaded scene of that index, or an invalid Scene carrying the listed index, name and file.
  [[nodiscard]] static Scene GetSceneByBuildIndex(int buildIndex);
  // Loaded scenes.
  [[nodiscard]] static int sceneCount();
  [[nodiscard]] static Scene GetSceneAt(int index);
};

}  // namespace engine
