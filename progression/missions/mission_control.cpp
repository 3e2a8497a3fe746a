/*
 * Chooses which scene comes next and loads it after a minimum delay. The launch methods pick a
 * scene by index, by name or at random, tell the persistent data object what to keep, and start
 * one of two coroutines that wait and then load. Awake and Start find the level table and fill the
 * random level lists, so random launches have nothing to draw from before Start. Loads by index
 * can also show an info banner, whose display time lengthens the wait.
 */
#include "progression/missions/mission_control.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/core/static_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/platform.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "store/analytics/analytics_game_phase.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

engine::Ref<MissionControl> g_instance;
engine::ResetOnWorld reset([] { g_instance = nullptr; });

}  // namespace

MissionControl* MissionControl::GetInstance() { return Live(g_instance); }

// The newest instance replaces any earlier one. If the level table is not there yet, Start looks
// for it again.
void MissionControl::Awake() {
  g_instance = this;
  levelData = PersistantLevelDataManager::GetInstance();
  if (PersistantLevelDataManager* table = Live(levelData)) {
    persistantDataObject = table->gameObject();
  } else {
    engine::Log::Warning("persistantDataObject is null, data will not be retained between levels.");
  }
}

// Returns the banner's display time, which LoadByIndex uses to stretch its delay. It returns 0 and
// shows nothing without a table, a known level or a banner, and also for briefings and scenes
// before the first level.
float MissionControl::ShowInfoMessage(std::int32_t sceneIndex) {
  PersistantLevelDataManager* table = Live(levelData);
  const LevelData* level = table ? table->GetLevelData(sceneIndex) : nullptr;
  if (!level || level->isBriefing || sceneIndex < table->firstLevelSceneIndex) return 0.0f;
  InfoMessage* banner = Live(infoMessage);
  if (!banner) return 0.0f;
  std::string message;
  std::string secondary1;
  std::string secondary2;
  switch (GameModeManager::GetGameMode()) {
    case GameModes::Story:
    case GameModes::Survival:
      message = table->GetFullLevelName(sceneIndex);
      secondary1 = table->GetChapterNameByLevelIndex(sceneIndex);
      secondary2 = GameModeManager::GetModeName();
      break;
    case GameModes::Timebomb: message = GameModeManager::GetModeName(); break;
    case GameModes::Arcade:
      // The count is shown from one: with a level count of 0 the banner reads "Level 1".
      message = "Level " + std::to_string(GameModeManager::GetLevelCount() + 1);
      secondary2 = GameModeManager::GetModeName();
      break;
    default: break;
  }
  return banner->Display(message, secondary1, secondary2, false, true);
}

void MissionControl::Start() {
  if (!Live(levelData)) levelData = PersistantLevelDataManager::GetInstance();
  if (const PersistantLevelDataManager* table = Live(levelData)) {
    // A table that came after this component still receives the retain commands.
    if (!Live(persistantDataObject)) persistantDataObject = table->gameObject();
    // The full lists are kept beside the working lists, because arcade draws use up their working
    // list and refill it from the full one.
    randomArcadeLevels = table->GetArcadeLevels();
    randomTimebombLevels = table->GetTimebombLevels();
    randomArcadeLevelsList.insert(randomArcadeLevelsList.end(), randomArcadeLevels.begin(), randomArcadeLevels.end());
    randomTimebombLevelsList.insert(randomTimebombLevelsList.end(), randomTimebombLevels.begin(),
                                    randomTimebombLevels.end());
  }
  // Starting the base camp scene on its own in the editor opens its menu.
  if (engine::Platform::isEditor() && gameObject()->world().activeScene().name == baseCamp) {
    if (UIMenuManager* manager = UIMenuManager::GetInstance())
      manager->TransitionToMenu(Live(baseCampMenu), TransitionType::Forward, StackOptions::Clear,
                                TransitionOptions::TransitionBoth);
  }
}

// The command goes out as a message by name, so the text must match a method name on the receiving
// object. Without a live object it is silently dropped.
void MissionControl::SendRetain(const char* message) {
  if (engine::GameObject* relay = Live(persistantDataObject)) relay->SendMessage(engine::Name(message));
}

// nextLevel selects one of three ways: unset opens the level select menu, a name loads that scene,
// and an empty name moves on by build index. Only the last can return a scene index; the others,
// and a return to base camp, give -1.
std::int32_t MissionControl::LaunchNextLevel(bool retainData, float minLoadDelay, bool showMessage) {
  if (!nextLevel) {
    const UIMenu* ownMenu = GetComponent<UIMenu>();
    if (UIMenuManager* manager = ownMenu ? ownMenu->CurrentMenuManager() : nullptr; manager && Live(levelSelect))
      manager->TransitionToMenu(Live(levelSelect), TransitionType::Forward, StackOptions::Pop,
                                TransitionOptions::TransitionBoth);
    return -1;
  }
  if (!nextLevel->empty()) {
    StartLoadByName(*nextLevel, minLoadDelay, nullptr);
    return -1;
  }
  const PersistantLevelDataManager* table = Live(levelData);
  const std::int32_t buildIndex = gameObject()->world().activeScene().buildIndex;
  // The lower bound of 1 keeps the divisions below from dividing by zero when the table holds no
  // chapter length.
  const std::int32_t perChapter = table ? std::max(table->chapterLevelCount, 1) : 1;
  const std::int32_t level = buildIndex - (table ? table->firstLevelSceneIndex : 0);
  const std::int32_t chapter = level / perChapter;
  const std::int32_t lastChapter = table ? table->chapterCount - 1 : 0;
  // Only the last level of the last chapter fails both tests. With 10 levels per chapter, 3
  // chapters and first scene 3, build index 12 is level 9, the end of chapter 0, and goes on to
  // 13. Build index 32 is level 29 in chapter 2, where 30 / 10 gives 3, so the way leads to base
  // camp.
  if (chapter == (level + 1) / perChapter || chapter != lastChapter) {
    StartLoadByIndex(buildIndex + 1, minLoadDelay, showMessage);
    SendRetain(retainData ? "RetainData" : "RetainPowerupsOnlyData");
    return buildIndex + 1;
  }
  ReturnToBaseCamp(minLoadDelay);
  return -1;
}

// Scales the random value to thousandths and wraps it to the count: 0.5 with 12 entries gives 500
// % 12 = 8. The count must not be 0, which both callers check first.
std::size_t MissionControl::RandomPick(std::size_t count) {
  return static_cast<std::size_t>(engine::Random::value() * 1000.0f) % count;
}

// Every mode other than Arcade draws from the timebomb list, where retainData has no effect.
std::int32_t MissionControl::LaunchRandomLevel(bool retainData, float minLoadDelay) {
  if (GameModeManager::GetGameMode() == GameModes::Arcade) return LaunchRandomArcadeLevel(retainData, minLoadDelay);
  return LaunchRandomTimebombLevel(minLoadDelay);
}

// Draws without repeats: each chosen level leaves the working list until all have been played. An
// empty list loads nothing and returns 0.
std::int32_t MissionControl::LaunchRandomArcadeLevel(bool retainData, float minLoadDelay) {
  if (randomArcadeLevelsList.empty()) {
    engine::Log::Warning("MissionControl.LaunchRandomArcadeLevel(): no levels indicies in randomArcadeLevelsList");
    return 0;
  }
  const std::size_t pick = RandomPick(randomArcadeLevelsList.size());
  // Read before the erase below, which shifts the later entries and makes the position stale.
  const std::int32_t sceneIndex = randomArcadeLevelsList[pick];
  SendRetain(retainData ? "RetainData" : "RetainPowerupsOnlyData");
  randomArcadeLevelsList.erase(randomArcadeLevelsList.begin() + static_cast<std::ptrdiff_t>(pick));
  // Refills as soon as the last level is taken, so the next call finds a full list. That refill
  // includes the level just chosen, which can therefore come up twice in a row.
  if (randomArcadeLevelsList.empty()) randomArcadeLevelsList = randomArcadeLevels;
  StartLoadByIndex(sceneIndex, minLoadDelay, true);
  return sceneIndex;
}

// Draws with repeats, since the chosen level stays in the list, and sends no retain command of its
// own.
std::int32_t MissionControl::LaunchRandomTimebombLevel(float minLoadDelay) {
  if (randomTimebombLevelsList.empty()) {
    engine::Log::Warning("MissionControl.LaunchRandomTimebombLevel(): no levels indicies in randomTimebombLevelsList");
    return 0;
  }
  const std::int32_t sceneIndex = randomTimebombLevelsList[RandomPick(randomTimebombLevelsList.size())];
  StartLoadByIndex(sceneIndex, minLoadDelay, true);
  return sceneIndex;
}

// Sends the command to drop the retained data, then loads by name and passes the base camp menu
// along as the one to open after the load.
void MissionControl::ReturnToBaseCamp(float minLoadDelay) {
  AnalyticsGamePhase::SetNewPhaseStatic(AnalyticsGamePhase::GamePhase::Main_Menu_Screens);
  SendRetain("DoNotRetainData");
  StartLoadByName(baseCamp, minLoadDelay, Live(baseCampMenu));
}

// Story reloads the active scene, while Survival goes back to the run's starting level whatever
// scene is active.
void MissionControl::Retry(bool retainData, float minLoadDelay) {
  SendRetain(retainData ? "RetainData" : "RetainPowerupsOnlyData");
  switch (GameModeManager::GetGameMode()) {
    case GameModes::Story: StartLoadByIndex(gameObject()->world().activeScene().buildIndex, minLoadDelay, true); break;
    case GameModes::Survival: StartLoadByIndex(GameModeManager::GetInitialLevel() + 1, minLoadDelay, true); break;
    // Every other mode, Precision included, launches a random level: a timebomb level outside
    // Arcade. No shipped screen offers a Precision retry.
    default: LaunchRandomLevel(retainData, minLoadDelay); break;
  }
}

// Shows the info banner, so the wait can be longer than the delay passed in.
void MissionControl::LoadLevelByIndex(std::int32_t sceneIndex, float minLoadDelay) {
  StartLoadByIndex(sceneIndex, minLoadDelay, true);
}

void MissionControl::StartLoadLevel(std::int32_t sceneIndex, float minLoadDelay) {
  LoadLevelByIndex(sceneIndex, minLoadDelay);
}

void MissionControl::LoadLevelByName(const std::string& sceneName, float minLoadDelay) {
  StartLoadByName(sceneName, minLoadDelay, nullptr);
}

void MissionControl::QuitGame() { engine::Platform::Quit(); }

void MissionControl::StartLoadByIndex(std::int32_t sceneIndex, float minLoadDelay, bool showMessage) {
  StartCoroutine(LoadByIndex(sceneIndex, minLoadDelay, showMessage));
}

// The name is taken by value and moved into the coroutine, which must own it because the caller's
// string may be gone while the routine waits.
void MissionControl::StartLoadByName(std::string levelName, float minLoadDelay, UIMenu* postLoadMenu) {
  StartCoroutine(LoadByName(std::move(levelName), minLoadDelay, engine::Ref<UIMenu>(postLoadMenu)));
}

engine::Routine MissionControl::LoadByIndex(std::int32_t sceneIndex, float minLoadDelay, bool showMessage) {
  ObjectPoolManager::EndOfLevelAutoPool();
  // The longer time wins: a delay of 0.5 with a banner of 2 seconds waits 2 seconds. Only a
  // negative delay skips the loop below.
  if (showMessage) minLoadDelay = std::max(minLoadDelay, ShowInfoMessage(sceneIndex));
  // A delay of 0 still waits one end of frame.
  while (minLoadDelay >= 0.0f) {
    minLoadDelay -= DeltaRealtime::deltaRealtimeCapped();
    co_await engine::WaitForEndOfFrame();
  }
  engine::SceneManager::LoadScene(sceneIndex);
}

engine::Routine MissionControl::LoadByName(std::string levelName, float minLoadDelay, engine::Ref<UIMenu> postLoadMenu) {
  ObjectPoolManager::EndOfLevelAutoPool();
  // Unlike the load by index, a delay of 0 loads at once without waiting for a frame.
  while (minLoadDelay > 0.0f) {
    minLoadDelay -= DeltaRealtime::deltaRealtime();
    co_await engine::WaitForEndOfFrame();
  }
  engine::SceneManager::LoadScene(levelName);
  // The menu is held as a reference and checked only now, because it may have been destroyed
  // during the wait. A null menu, as passed by LoadLevelByName, leaves the manager's post-load
  // menu unchanged.
  if (UIMenu* menu = Live(postLoadMenu)) {
    if (UIMenuManager* manager = Live(uiManager)) manager->SetPostLoadMenu(menu);
  }
}

void RegisterMissionControlClass() {
  using M = MissionControl;
  engine::ClassDB::Class<M, engine::Behaviour>("MissionControl")
      .Field("uiManager", &M::uiManager)
      .Field("baseCampMenu", &M::baseCampMenu)
      .Field("baseCamp", &M::baseCamp)
      .Field("nextLevel", &M::nextLevel)
      .Field("levelSelect", &M::levelSelect)
      .Field("infoMessage", &M::infoMessage)
      .Method("ShowInfoMessage", &M::ShowInfoMessage)
      .Method("LaunchNextLevel", &M::LaunchNextLevel)
      .Method("Retry", &M::Retry)
      .Method("LaunchRandomLevel", &M::LaunchRandomLevelBound)
      .Method("LaunchRandomLevel", &M::LaunchRandomLevel)
      .Method("LaunchRandomArcadeLevel", &M::LaunchRandomArcadeLevel)
      .Method("LaunchRandomTimebombLevel", &M::LaunchRandomTimebombLevel)
      .Method("ReturnToBaseCamp", &M::ReturnToBaseCamp)
      .Method("LoadLevelByIndex", &M::LoadLevelByIndex)
      .Method("StartLoadLevel", &M::StartLoadLevel)
      .Method("LoadLevelByName", &M::LoadLevelByName)
      .Method("QuitGame", &M::QuitGame);
}

}  // namespace game
