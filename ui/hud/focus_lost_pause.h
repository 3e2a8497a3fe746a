#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class UIMenu;
class UIMenuManager;

// Pushes the pause menu when the application is sent to the background during play (while one
// of the action menus is current). It only changes menus: pausing is the pause menu's own event.
class FocusLostPause final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<UIMenu> pauseMenu;
  std::vector<engine::Ref<UIMenu>> actionMenus;
  bool disablePauseOnFocusLost = false;
  bool disablePauseOnFocusLostInEditor = true;

  // Taken when created.
  engine::Ref<UIMenuManager> menuManager;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
};

void RegisterFocusLostPauseClass();

}  // namespace game
