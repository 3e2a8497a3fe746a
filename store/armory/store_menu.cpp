/*
 * Opens a store menu in two steps: the static call finds the StoreMenu that belongs to a given
 * menu, and the instance call asks the menu manager for the transition and notes the item to
 * focus.
 */
#include "store/armory/store_menu.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/live.h"
#include "store/catalogue/store_item.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

void StoreMenu::Awake() { uiManager = engine::Ref<UIMenuManager>(UIMenuManager::GetInstance()); }

void StoreMenu::LoadMenuAsyncStatic(const UIMenu* menu, StackOptions stackOption, TransitionOptions tranitionOption,
                                    StoreItem* newFocusItem) {
  const UIMenuManager* manager = UIMenuManager::GetInstance();
  // A null or destroyed menu ends the request here, before the manager is asked.
  if (!manager || !IsLive(menu)) return;
  const UIMenu* registered = manager->GetUIMenuInstance(menu);
  // The StoreMenu has to sit on the same object as the registered menu, or nothing opens.
  auto* store = registered ? registered->gameObject()->GetComponent<StoreMenu>() : nullptr;
  if (store) store->LoadMenuAsync(stackOption, tranitionOption, newFocusItem);
}

void StoreMenu::LoadMenuAsync(StackOptions stackOption, TransitionOptions tranitionOption, StoreItem* newFocusItem) {
  if (UIMenuManager* manager = Live(uiManager)) {
    manager->TransitionToMenu(Live(storeMenu), TransitionType::Forward, stackOption, tranitionOption);
  }
  // Without a new item the earlier focus stays; a given item is noted even when no manager is
  // live.
  if (newFocusItem) focusItem = engine::Ref<StoreItem>(newFocusItem);
}

void RegisterStoreMenuClass() {
  engine::ClassDB::Class<StoreMenu, engine::Behaviour>("StoreMenu")
      .Field("storeMenu", &StoreMenu::storeMenu)
      .Field("uiManager", &StoreMenu::uiManager)
      .Field("focusItem", &StoreMenu::focusItem);
}

}  // namespace game
