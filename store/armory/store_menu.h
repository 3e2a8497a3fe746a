#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ui/menus/menu_transition_types.h"

namespace game {

class StoreItem;
class UIMenu;
class UIMenuManager;

// The armory screen of one menu of the menu stack. So far it opens its menu on request, focused
// on a given item; the rows of the catalogue are not built yet.
class StoreMenu final : public engine::Behaviour {
 public:
  // Scene data.
  // The menu this store menu shows.
  engine::Ref<UIMenu> storeMenu;

  // The main menu manager, taken when created.
  engine::Ref<UIMenuManager> uiManager;
  // The item to scroll to once its row exists.
  engine::Ref<StoreItem> focusItem;

  // Opens the store menu of the manager's menu named like `menu`; nothing when there is none.
  static void LoadMenuAsyncStatic(const UIMenu* menu, StackOptions stackOption, TransitionOptions tranitionOption,
                                  StoreItem* newFocusItem = nullptr);
  // Changes to `storeMenu` (type Forward, the given stack and transition options) and, when an
  // item is given, focuses it.
  void LoadMenuAsync(StackOptions stackOption, TransitionOptions tranitionOption, StoreItem* newFocusItem = nullptr);

  void Awake() override;
};

void RegisterStoreMenuClass();

}  // namespace game
