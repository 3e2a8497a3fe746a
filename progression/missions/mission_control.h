#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class InfoMessage;
class PersistantLevelDataManager;
class UIMenu;
class UIMenuManager;

// The one component that changes scenes during play: the banner shown at the start of each level,
// the launch of the next level (the next scene, a named scene, the base camp after the last
// chapter, the level select, or a random arcade or timebomb level), the retry and the return to
// the base camp. Each launch tells the persistent "SceneTransferData" object what to keep, empties
// the reclaimable pools and waits at least the given real time before the load.
class MissionControl final : public engine::Behaviour {
 public:
  // Scene data.
  // The main menu manager, which takes the menu to open after a load by name.
  engine::Ref<UIMenuManager> uiManager;
  engine::Ref<UIMenu> baseCampMenu;
  std::string baseCamp;
  // A scene to load instead of the next scene by build index; empty for the next scene; absent
  // (null in a scene file) for the level-select menu.
  std::optional<std::string> nextLevel = std::string();
  engine::Ref<UIMenu> levelSelect;
  engine::Ref<InfoMessage> infoMessage;
  // From the level table in the first frame.
  std::vector<std::int32_t> randomArcadeLevels;
  std::vector<std::int32_t> randomTimebombLevels;
  // The arcade levels not yet played in this pass, and the timebomb levels to pick from.
  std::vector<std::int32_t> randomArcadeLevelsList;
  std::vector<std::int32_t> randomTimebombLevelsList;
  // Taken when created.
  engine::Ref<engine::GameObject> persistantDataObject;
  engine::Ref<PersistantLevelDataManager> levelData;

  // The newest mission control created, or null.
  [[nodiscard]] static MissionControl* GetInstance();

  // Shows the level's banner and answers its slide-on time; 0 and nothing shown without a table
  // or a record, for a briefing, or before the first level.
  float ShowInfoMessage(std::int32_t sceneIndex);

  // Answers the build index whose load started, or -1 when none did.
  std::int32_t LaunchNextLevel(bool retainData, float minLoadDelay = 0.0f, bool showMessage = true);
  // Arcade draws from its bag, every other mode from the timebomb levels; answers the level.
  std::int32_t LaunchRandomLevel(bool retainData, float minLoadDelay = 0.0f);
  std::int32_t LaunchRandomArcadeLevel(bool retainData, float minLoadDelay = 0.0f);
  std::int32_t LaunchRandomTimebombLevel(float minLoadDelay = 0.0f);
  void ReturnToBaseCamp(float minLoadDelay = 0.0f);
  // Story replays the active scene, Survival the chapter's first level after its briefing, every
  // other mode launches a random level.
  void Retry(bool retainData, float minLoadDelay = 0.0f);
  // Loads by build index with the banner, or by name with no menu after it.
  void LoadLevelByIndex(std::int32_t sceneIndex, float minLoadDelay = 0.0f);
  void StartLoadLevel(std::int32_t sceneIndex, float minLoadDelay);
  void LoadLevelByName(const std::string& sceneName, float minLoadDelay = 0.0f);
  void QuitGame();

  void Awake() override;
  void Start() override;

  // The one-argument form that scene bindings call; it answers nothing.
  void LaunchRandomLevelBound(bool retainData) { LaunchRandomLevel(retainData); }

 private:
  void StartLoadByIndex(std::int32_t sceneIndex, float minLoadDelay, bool showMessage);
  void StartLoadByName(std::string levelName, float minLoadDelay, UIMenu* postLoadMenu);
  engine::Routine LoadByIndex(std::int32_t sceneIndex, float minLoadDelay, bool showMessage);
  engine::Routine LoadByName(std::string levelName, float minLoadDelay, engine::Ref<UIMenu> postLoadMenu);
  // "RetainData" or "RetainPowerupsOnlyData" (or "DoNotRetainData") to the persistent object.
  void SendRetain(const char* message);
  [[nodiscard]] static std::size_t RandomPick(std::size_t count);
};

void RegisterMissionControlClass();

}  // namespace game
