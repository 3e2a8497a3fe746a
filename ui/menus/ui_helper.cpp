/*
 * Keeps a scene component pointed at the main menu manager: Awake registers for the post-load
 * message, each such message takes the current UIMenuManager instance, and OnDestroy unregisters.
 */
#include "ui/menus/ui_helper.h"

#include "engine/core/class_db.h"
#include "framework/startup/initialisation_controller.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void UIHelper::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &UIHelper::OnPostLoad);
  postLoadRegistered_ = true;
}

void UIHelper::OnDestroy() {
  // The flag limits this to a registration that Awake really made.
  if (postLoadRegistered_) InitialisationController::UnregisterPostLoadMessageObject(this, &UIHelper::OnPostLoad);
  postLoadRegistered_ = false;
}

void UIHelper::OnPostLoad() { SetCurrentMenuManager(UIMenuManager::GetInstance()); }

void RegisterUIHelperClass() {
  engine::ClassDB::Class<UIHelper, UIMenuForwarder>("UIHelper").Method("OnPostLoad", &UIHelper::OnPostLoad);
}

}  // namespace game
