/*
 * Each switch first records its state and then asks the menu manager, through ChangeTo, for a
 * transition to a menu by name. While the cut-scene HUD is active and the timeout is in use,
 * Update runs the timer down and makes the switch back itself.
 */
#include "ui/hud/cut_scene_hud_controller.h"

#include "engine/core/class_db.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void CutSceneHudController::Initialise() { uiMenuManger = UIMenuManager::uiMenuManagerInstance(); }

void CutSceneHudController::ChangeTo(const std::string& menuName) {
  // The manager is looked up on first use and again once the old one has died. With none alive the
  // request is dropped, although the caller has already changed cutSceneHudActive.
  if (!Live(uiMenuManger)) Initialise();
  if (UIMenuManager* manager = Live(uiMenuManger))
    manager->TransitionToMenu(menuName, TransitionType::ForwardAlternative, StackOptions::Pop,
                              TransitionOptions::TransitionBoth);
}

void CutSceneHudController::ActivateCutSceneHUD() {
  cutSceneHudActive = true;
  // Activating again while active restarts the full timeout.
  timer = timeout;
  ChangeTo(cutSceneMenuName);
}

void CutSceneHudController::DeactivateCutSceneHUD() {
  cutSceneHudActive = false;
  ChangeTo(hudMenuName);
}

void CutSceneHudController::Update() {
  if (!useTimout || !cutSceneHudActive) return;
  timer -= engine::Time::deltaTime();
  // Deactivation clears the flag tested above, so the timeout fires once per activation.
  if (timer < 0.0f) DeactivateCutSceneHUD();
}

void RegisterCutSceneHudControllerClass() {
  using C = CutSceneHudController;
  engine::ClassDB::Class<C, engine::Behaviour>("CutSceneHudController")
      .Field("hudMenuName", &C::hudMenuName)
      .Field("cutSceneMenuName", &C::cutSceneMenuName)
      .Field("useTimout", &C::useTimout)
      .Field("timeout", &C::timeout)
      .Field("cutSceneHudActive", &C::cutSceneHudActive)
      .Field("timer", &C::timer)
      .Field("uiMenuManger", &C::uiMenuManger)
      .Method("Initialise", &C::Initialise)
      .Method("ActivateCutSceneHUD", &C::ActivateCutSceneHUD)
      .Method("DeactivateCutSceneHUD", &C::DeactivateCutSceneHUD);
}

}  // namespace game
