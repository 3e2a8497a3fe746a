#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ui/menus/menu_transition_types.h"

namespace game {

class MissionControl;
class ScoreCounter;
class UIMenu;
class UIMenuManager;

// Sits on the main menu manager's object and turns the end screens' leave-the-scene buttons into
// one sequence: the loading menu, then the matching mission-control launch with the loading
// menu's transition time as the minimum load delay. So far: the way on to the next level.
class EndScreenSceneTransition final : public engine::Behaviour {
 public:
  // Taken in the first frame.
  engine::Ref<UIMenuManager> menuManager;
  engine::Ref<MissionControl> missionControl;
  // Scene data.
  engine::Ref<UIMenu> loadingMenu;
  // Taken from the object with unique tag "ScoreCounter" in the first frame when not set.
  engine::Ref<ScoreCounter> scoreCounterController;

  void StartTransitionToNextLevel();
  // Non-standard levels draw a random level, standard ones launch the next scene.
  void StartTransitionToNextLevel(TransitionType transition, bool persist);
  // The mini-goal screen comes first when a mini goal is active; without one the way goes on at
  // once.
  void StartTransitionToNextLevelWithMiniGoals();

  void Start() override;

 private:
  // Clears the stack keeping the current menu and puts up the loading menu; answers its time.
  float LoadingTransition(TransitionType transition);
};

void RegisterEndScreenSceneTransitionClass();

}  // namespace game
