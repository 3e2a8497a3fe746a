/*
 * Takes the player from an end screen to the next level by way of the loading menu. Start fetches
 * the menu manager and mission control, which the transition methods use later. Each transition
 * first puts up the loading menu and then hands its transition time to mission control as the
 * minimum load delay, so the scene does not change before the menu is up.
 */
#include "progression/end_screens/end_screen_scene_transition.h"

#include "engine/core/class_db.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/score_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "progression/missions/mission_control.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void EndScreenSceneTransition::Start() {
  menuManager = UIMenuManager::GetInstance();
  missionControl = MissionControl::GetInstance();
  // A counter set in the scene data wins; the tag lookup only fills an empty or dead reference.
  if (!Live(scoreCounterController)) scoreCounterController = TaggedComponent<ScoreCounter>("ScoreCounter");
}

// Without a live menu manager it returns 0, so the launch goes ahead with no added delay.
float EndScreenSceneTransition::LoadingTransition(TransitionType transition) {
  UIMenuManager* manager = Live(menuManager);
  if (!manager) return 0.0f;
  manager->ClearMenuStack(true);
  return manager->TransitionToMenu(Live(loadingMenu), transition, StackOptions::Clear,
                                   TransitionOptions::TransitionBoth);
}

void EndScreenSceneTransition::StartTransitionToNextLevel() {
  StartTransitionToNextLevel(TransitionType::Forward, true);
}

void EndScreenSceneTransition::StartTransitionToNextLevel(TransitionType transition, bool persist) {
  // Must come before the launch, which needs its result: a 0.5 second transition makes the load
  // wait at least 0.5 seconds.
  const float delay = LoadingTransition(transition);
  MissionControl* mission = Live(missionControl);
  if (!mission) return;
  // Both launches get the same persist flag and delay; only the choice of level differs.
  if (GameModeManager::GetLevelsType() != GameModeSettings::LevelsType::Standard)
    mission->LaunchRandomLevel(persist, delay);
  else
    mission->LaunchNextLevel(persist, delay);
}

void EndScreenSceneTransition::StartTransitionToNextLevelWithMiniGoals() { StartTransitionToNextLevel(); }

void RegisterEndScreenSceneTransitionClass() {
  using E = EndScreenSceneTransition;
  // The casts pick one overload each, since the bare address of an overloaded method is ambiguous
  // here.
  engine::ClassDB::Class<E, engine::Behaviour>("EndScreenSceneTransition")
      .Field("loadingMenu", &E::loadingMenu)
      .Field("scoreCounterController", &E::scoreCounterController)
      .Method("StartTransitionToNextLevel", static_cast<void (E::*)()>(&E::StartTransitionToNextLevel))
      .Method("StartTransitionToNextLevel", static_cast<void (E::*)(TransitionType, bool)>(&E::StartTransitionToNextLevel))
      .Method("StartTransitionToNextLevelWithMiniGoals", &E::StartTransitionToNextLevelWithMiniGoals);
}

}  // namespace game
