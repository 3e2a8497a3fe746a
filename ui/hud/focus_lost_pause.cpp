/*
 * On a pause notification, checks the two opt-outs and then asks the menu manager whether one of
 * the action menus is current; if so, it requests one transition to the pause menu.
 */
#include "ui/hud/focus_lost_pause.h"

#include "engine/core/class_db.h"
#include "engine/services/platform.h"
#include "framework/utilities/live.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void FocusLostPause::Awake() { menuManager = UIMenuManager::uiMenuManagerInstance(); }

void FocusLostPause::OnApplicationPause(bool paused) {
  // The notification also comes with false, on return to the foreground; that never brings up or
  // removes a menu.
  if (disablePauseOnFocusLost || !paused) return;
  if (engine::Platform::isEditor() && disablePauseOnFocusLostInEditor) return;
  UIMenuManager* manager = Live(menuManager);
  UIMenu* pause = Live(pauseMenu);
  if (!manager || !pause || actionMenus.empty()) return;
  for (const auto& ref : actionMenus) {
    const UIMenu* menu = Live(ref);
    // With no listed menu current, the loop ends without a transition.
    if (!menu || !manager->IsCurrentMenu(menu)) continue;
    manager->TransitionToMenu(pause, TransitionType::Forward, StackOptions::Push, TransitionOptions::TransitionBoth);
    // One push is enough, even if a menu is listed twice.
    return;
  }
}

void RegisterFocusLostPauseClass() {
  using F = FocusLostPause;
  engine::ClassDB::Class<F, engine::Behaviour>("FocusLostPause")
      .Field("pauseMenu", &F::pauseMenu)
      .Field("actionMenus", &F::actionMenus)
      .Field("disablePauseOnFocusLost", &F::disablePauseOnFocusLost)
      .Field("disablePauseOnFocusLostInEditor", &F::disablePauseOnFocusLostInEditor)
      .Field("menuManager", &F::menuManager);
}

}  // namespace game
