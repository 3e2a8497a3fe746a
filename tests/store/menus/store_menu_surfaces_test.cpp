/*
 * Checks two small pieces of the store's menus: a component that holds one callback, and the store
 * menu that opens through the menu manager with an item in focus. The fixture registers three
 * menus with one manager, of which one carries a StoreMenu, and runs a frame so that the default
 * menu is current before a test starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "store/armory/store_menu.h"
#include "store/catalogue/store_item.h"
#include "store/menus/message_callback.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using engine::GameObject;
using game::UIMenu;

// Firing an empty slot must log an error and return, so the order matters: the first call comes
// before a callback is stored, the second after.
TEST(MessageCallbackTest, FiresTheStoredCallbackAndLogsWhenThereIsNone) {
  game::RegisterGameTypes();
  engine::World world;
  engine::LogCapture log;
  auto* slot = world.CreateGameObject("Popup")->AddComponent<game::MessageCallback>();
  slot->FireCallback();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MessageCallback.FireCallback() callback action is null."));
  int fired = 0;
  slot->SetCallback([&fired] { ++fired; });
  slot->FireCallback();
  EXPECT_EQ(fired, 1);
}

// A main menu manager whose menus are the one shown first, a store menu and a plain menu.
struct StoreMenuTest : testing::Test {
  StoreMenuTest() {
    game::RegisterGameTypes();
    world.BeginBuild();
    manager = world.CreateGameObject("MenuManager")->AddComponent<game::UIMenuManager>();
    manager->hideAllOnStart = true;
    first = AddMenu("ModeSelect");
    manager->defaultMenu = engine::Ref<UIMenu>(first);
    weapons = AddMenu("StoreWeapons");
    // StoreMenu sits on the same object as its UIMenu. "Settings" gets none, which is what the
    // last test relies on.
    storeMenu = weapons->gameObject()->AddComponent<game::StoreMenu>();
    storeMenu->storeMenu = engine::Ref<UIMenu>(weapons);
    plain = AddMenu("Settings");
    item = world.CreateGameObject("rifle")->AddComponent<game::StoreItem>();
    world.EndBuild();
    world.Step(0.1f);
  }
  // Adds the menu to the manager's own list as well as to the world. The animation is kept from
  // starting by itself.
  UIMenu* AddMenu(const std::string& name) {
    GameObject* o = world.CreateGameObject(name);
    o->AddComponent<engine::Animation>()->playAutomatically = false;
    auto* menu = o->AddComponent<UIMenu>();
    manager->menus.emplace_back(menu);
    return menu;
  }
  // Gives an empty name when no menu is current, so a failed expectation prints a mismatch and
  // does not follow a null pointer.
  [[nodiscard]] std::string CurrentMenu() const {
    const UIMenu* current = manager->GetCurrentMenu();
    return current ? current->gameObject()->name() : "";
  }

  engine::World world;
  game::UIMenuManager* manager = nullptr;
  UIMenu* first = nullptr;
  UIMenu* weapons = nullptr;
  UIMenu* plain = nullptr;
  game::StoreMenu* storeMenu = nullptr;
  game::StoreItem* item = nullptr;
};

TEST_F(StoreMenuTest, LoadingOpensTheStoreMenuFocusedOnTheItem) {
  EXPECT_EQ(storeMenu->uiManager.Get(), manager) << "taken when created";
  game::StoreMenu::LoadMenuAsyncStatic(weapons, game::StackOptions::Push, game::TransitionOptions::TransitionBoth, item);
  EXPECT_EQ(CurrentMenu(), "StoreWeapons");
  // Two entries: "ModeSelect" from the start and "StoreWeapons" pushed on top of it.
  EXPECT_EQ(manager->menuStack.size(), 2u);
  EXPECT_EQ(storeMenu->focusItem.Get(), item);
  // No item is passed here. The earlier focus must survive and not be overwritten with null.
  storeMenu->LoadMenuAsync(game::StackOptions::Pop, game::TransitionOptions::BothInstant);
  EXPECT_EQ(storeMenu->focusItem.Get(), item) << "no new focus given";
}

TEST_F(StoreMenuTest, AMenuWithoutAStoreMenuIsNotChanged) {
  // The load goes through the StoreMenu on the given menu's object. With none there, the call
  // leaves "ModeSelect" current and does not open "Settings" as a plain menu.
  game::StoreMenu::LoadMenuAsyncStatic(plain, game::StackOptions::Push, game::TransitionOptions::TransitionBoth);
  EXPECT_EQ(CurrentMenu(), "ModeSelect");
}

}  // namespace
