/*
 * Runs one mode button through a small start screen built in code and checks what it shows, what
 * it reports and where a locked press leads. The fixture's constructor makes the services that are
 * the same for each case, Build adds the store, the menus and the button, and Frames steps the
 * world so that the button refreshes. A test that needs a given body count sets it before Build,
 * because the first refresh weighs it against unlockKills. The tests then read the button's texts,
 * renderers and elements, the achievement reports and the menu stack.
 */
#include "levels/level_records/mode_select_unlock_item.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/build_config/build_parameters.h"
#include "framework/game_types.h"
#include "hero/counters/stat_counter.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/armory/store_menu.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/menus/message_callback.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using engine::GameObject;
using game::ModeSelectUnlockItem;
using game::UIElement;
using game::UIMenu;
using State = UIElement::UIElementState;

// A layer index, not a mask: the constructor shifts 1 by it, so 9 becomes the mask 512.
constexpr int kDisabledUILayer = 9;

// The start screen around one mode button: the element manager, the achievement service, the
// store with the item that unlocks the modes, the lifetime body count, and the menus a locked
// press goes through.
struct ModeSelectUnlockItemTest : testing::Test {
  ModeSelectUnlockItemTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "BodyCounter"});
    world.CreateGameObject("Build")->AddComponent<game::BuildParameters>();
    world.CreateGameObject("UI")->AddComponent<game::UIElementManager>()->disabledUILayer =
        engine::LayerMask{1 << kDisabledUILayer};
    achievements = world.CreateGameObject("Achievements")->AddComponent<game::InGameAchievementManager>();
    GameObject* counterObject = world.CreateGameObject("BodyCounter");
    counterObject->SetTag("BodyCounter");
    bodyCounter = counterObject->AddComponent<game::StatCounter>();
  }

  // Registers the new menu with menuManager, so Build has to create the manager before the first
  // call.
  UIMenu* AddMenu(const std::string& name) {
    GameObject* o = world.CreateGameObject(name);
    o->AddComponent<engine::Animation>()->playAutomatically = false;
    auto* menu = o->AddComponent<UIMenu>();
    menuManager->menus.emplace_back(menu);
    return menu;
  }

  // Builds it all; `owned` makes the unlock item one the player owns.
  void Build(int unlockKills, bool owned) {
    // The scene is wired by hand between BeginBuild and EndBuild; a reference needed by the first
    // frame has to be set before the build closes.
    world.BeginBuild();
    GameObject* storeObject = world.CreateGameObject("Store");
    GameObject* itemObject = world.CreateGameObject("unlock_modes");
    itemObject->transform()->SetParent(storeObject->transform());
    unlockItem = itemObject->AddComponent<game::StoreItem>();
    unlockItem->storeItemID = "unlock_modes";
    unlockItem->purchaseType = owned ? game::StoreItem::PurchaseType::Owned : game::StoreItem::PurchaseType::OnceOff;
    storeObject->AddComponent<game::Store>();

    menuManager = world.CreateGameObject("MenuManager")->AddComponent<game::UIMenuManager>();
    menuManager->hideAllOnStart = true;
    modeSelect = AddMenu("ModeSelect");
    // The default menu is what the first frame leaves current, although hideAllOnStart is set; the
    // locked press test relies on finding ModeSelect there.
    menuManager->defaultMenu = engine::Ref<UIMenu>(modeSelect);
    background = AddMenu("StartScreenBackground");
    storeMain = AddMenu("StoreMain");
    // The store's main menu brings the start screen background with it, and the popup keeps that
    // one through keepCurrentBackground. That is how the background can still be checked while the
    // popup is up.
    storeMain->menuBackground = engine::Ref<UIMenu>(background);
    storeUnlock = AddMenu("StoreUnlocks");
    storeMenu = storeUnlock->gameObject()->AddComponent<game::StoreMenu>();
    storeMenu->storeMenu = engine::Ref<UIMenu>(storeUnlock);
    lockedPopup = AddMenu("ModesLocked");
    lockedPopup->keepCurrentBackground = true;
    callback = lockedPopup->gameObject()->AddComponent<game::MessageCallback>();

    GameObject* button = world.CreateGameObject("TimebombButton");
    GameObject* line = world.CreateGameObject("UnlockLine");
    line->transform()->SetParent(button->transform());
    unlockText = line->AddComponent<engine::TextMesh>();
    unlockRenderer = line->AddComponent<engine::MeshRenderer>();
    GameObject* score = world.CreateGameObject("ScoreLine");
    score->transform()->SetParent(button->transform());
    scoreRenderer = score->AddComponent<engine::MeshRenderer>();
    GameObject* pressable = world.CreateGameObject("Pressable");
    pressable->transform()->SetParent(button->transform());
    element = pressable->AddComponent<UIElement>();
    GameObject* locked = world.CreateGameObject("Locked");
    locked->transform()->SetParent(button->transform());
    lockedElement = locked->AddComponent<UIElement>();
    item = button->AddComponent<ModeSelectUnlockItem>();
    item->unlockKills = unlockKills;
    // Comes back as the 3 in the report "mode_mad=3".
    item->achievementValue = 3;
    item->unlockText = engine::Ref<engine::TextMesh>(unlockText);
    item->scoreText = engine::Ref<engine::Renderer>(scoreRenderer);
    // Two elements share the button: this one answers when the mode is unlocked, the next when it
    // is locked. After a refresh exactly one of them is out of the Disabled state.
    item->uiElement = engine::Ref<UIElement>(element);
    item->lockedUIIElement = engine::Ref<UIElement>(lockedElement);
    item->startScreenBackgroundMenu = engine::Ref<UIMenu>(background);
    item->storeMainMenu = engine::Ref<UIMenu>(storeMain);
    item->storeUnlockMenu = engine::Ref<UIMenu>(storeUnlock);
    item->lockedMessage = engine::Ref<UIMenu>(lockedPopup);
    world.EndBuild();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.1f);
  }
  // Lists the reports in the order they are held and keeps repeats, so a test can count refreshes.
  // The cast drops any fraction, so a value of 3 reads "mode_mad=3".
  [[nodiscard]] std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& r : achievements->achievementReports) out.push_back(r.id + "=" + std::to_string(static_cast<int>(r.value)));
    return out;
  }
  // Gives an empty string when no menu is current, so a comparison fails cleanly instead of
  // reading through null.
  [[nodiscard]] std::string CurrentMenu() const {
    const UIMenu* current = menuManager->GetCurrentMenu();
    return current ? current->gameObject()->name() : "";
  }

  engine::World world;
  // The pointers from here on do not own what they point to; the objects are created in world. The
  // first two are set by the constructor, the others stay null until Build has run.
  game::InGameAchievementManager* achievements = nullptr;
  game::StatCounter* bodyCounter = nullptr;
  game::StoreItem* unlockItem = nullptr;
  game::UIMenuManager* menuManager = nullptr;
  UIMenu* modeSelect = nullptr;
  UIMenu* background = nullptr;
  UIMenu* storeMain = nullptr;
  UIMenu* storeUnlock = nullptr;
  game::StoreMenu* storeMenu = nullptr;
  UIMenu* lockedPopup = nullptr;
  game::MessageCallback* callback = nullptr;
  engine::TextMesh* unlockText = nullptr;
  engine::MeshRenderer* unlockRenderer = nullptr;
  engine::MeshRenderer* scoreRenderer = nullptr;
  UIElement* element = nullptr;
  UIElement* lockedElement = nullptr;
  ModeSelectUnlockItem* item = nullptr;
};

// One row of the table. The expected text also says which state is expected, so there is no
// separate flag that could disagree with it.
struct UnlockCase {
  const char* name;
  int unlockKills;
  int kills;
  bool owned;
  const char* text;  // empty: unlocked
  friend std::ostream& operator<<(std::ostream& os, const UnlockCase& c) { return os << c.name; }
};

// The text counts what is left: 1000 - 750 gives 250, and 1000 - 999 gives 1 with the singular
// "kill". Reaching the threshold exactly (250 of 250) already unlocks, and an owned item unlocks
// even at 0 kills.
const UnlockCase kUnlockCases[] = {
    {"QuarterLeft", 1000, 750, false, "250 kills to unlock"},
    {"OneLeft", 1000, 999, false, "1 kill to unlock"},
    {"ThousandsAreGrouped", 1000, 0, false, "1,000 kills to unlock"},
    {"EveryThreeDigitsGrouped", 1234567, 0, false, "1,234,567 kills to unlock"},
    {"ThresholdReached", 250, 250, false, ""},
    {"ThresholdPassed", 250, 4000, false, ""},
    {"OwnedItemUnlocksWhateverTheCount", 1000, 0, true, ""},
};

struct ModeUnlockTableTest : ModeSelectUnlockItemTest, testing::WithParamInterface<UnlockCase> {};

// A locked button shows its text and hides its score, an unlocked one does the reverse, and the
// achievement is reported only in the unlocked state.
TEST_P(ModeUnlockTableTest, TheButtonShowsItsLockOrItsScore) {
  const UnlockCase& c = GetParam();
  bodyCounter->SetCountIgnoreText(c.kills);
  Build(c.unlockKills, c.owned);
  Frames(1);
  const bool unlocked = std::string(c.text).empty();
  EXPECT_EQ(unlockText->text, c.text);
  EXPECT_EQ(unlockRenderer->enabled(), !unlocked);
  EXPECT_EQ(scoreRenderer->enabled(), unlocked);
  EXPECT_EQ(element->State() != State::Disabled, unlocked);
  EXPECT_EQ(lockedElement->State() != State::Disabled, !unlocked);
  EXPECT_EQ(Reports(), unlocked ? std::vector<std::string>{"mode_mad=3"} : std::vector<std::string>{});
}

// The row's name becomes part of the test name, so names have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Counts, ModeUnlockTableTest, testing::ValuesIn(kUnlockCases),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(ModeSelectUnlockItemTest, TheButtonRefreshesWhenEnabledAgain) {
  bodyCounter->SetCountIgnoreText(10);
  Build(20, false);
  Frames(1);
  ASSERT_EQ(unlockText->text, "10 kills to unlock");
  // Now 20 of 20 would unlock, yet two more frames change nothing: a new count alone does not mark
  // the button for a refresh.
  bodyCounter->SetCountIgnoreText(20);
  Frames(2);
  EXPECT_EQ(unlockText->text, "10 kills to unlock") << "refreshed only when marked";
  // Switching the component off and on marks it; the next frame does the refresh.
  item->SetEnabled(false);
  item->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(unlockText->text, "");
  Frames(1);
  item->SetEnabled(false);
  item->SetEnabled(true);
  Frames(1);
  // The refresh at 10 kills reported nothing, and the two made once unlocked reported once each.
  // The plain frame between them added no report.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"mode_mad=3", "mode_mad=3"})) << "reported at every refresh";
}

TEST_F(ModeSelectUnlockItemTest, ALockedPressExplainsTheLockAndItsPopupLeadsToTheStore) {
  Build(250, false);
  Frames(1);
  ASSERT_EQ(CurrentMenu(), "ModeSelect");
  // No frame is stepped from here on, so the menu changes checked below happen inside the calls
  // themselves.
  item->PressedLocked();
  EXPECT_EQ(CurrentMenu(), "ModesLocked");
  ASSERT_EQ(menuManager->menuStack.size(), 3u) << "the mode menu, the store's main menu, the popup";
  EXPECT_EQ(menuManager->menuStack[1].Get(), storeMain);
  EXPECT_EQ(menuManager->menuBackground.Get(), background);
  // Takes the popup's place instead of stacking on it, so the depth stays 3 and the store's main
  // menu still lies beneath the unlocks page.
  callback->FireCallback();
  EXPECT_EQ(CurrentMenu(), "StoreUnlocks") << "in place of the popup";
  EXPECT_EQ(menuManager->menuStack.size(), 3u);
  // The store page opens on the very item that unlocks the modes.
  EXPECT_EQ(storeMenu->focusItem.Get(), unlockItem);
}

}  // namespace
