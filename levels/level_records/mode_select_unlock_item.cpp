/*
 * Runs a menu button that stays locked until enough kills are counted or its store item is owned.
 * Awake and OnEnable only mark the state as dirty; the next Update calls UpdateButton, which
 * enables either the normal or the locked element. PressedLocked brings up the store menu and a
 * message popup, and sets ProceedToStore as the popup's callback. ProceedToStore then loads the
 * unlock menu for the item.
 */
#include "levels/level_records/mode_select_unlock_item.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/armory/store_menu.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/menus/message_callback.h"
#include "ui/elements/ui_element.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

// The decimal digits of a positive count in groups of three, "," between them whatever the locale.
std::string GroupThousands(std::int64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 12345 that is before the
    // 3, giving 12,345. The test on i keeps 123 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void SetRendererShown(engine::Renderer* renderer, bool shown) {
  if (renderer) renderer->SetEnabled(shown);
}

// The menu manager finds menus by the name of their game object, so references are turned into
// names here.
std::string MenuName(const engine::Ref<UIMenu>& menu) {
  const UIMenu* m = Live(menu);
  return m ? m->gameObject()->name() : std::string();
}

}  // namespace

// Expects a positive number, as UpdateButton ensures: 1 gives "1 kill to unlock" and 1500 gives
// "1,500 kills to unlock".
std::string ModeSelectUnlockItem::LockedText(std::int64_t killsLeft) {
  return GroupThousands(killsLeft) + (killsLeft == 1 ? " kill" : " kills") + " to unlock";
}

// The work is left to Update because the body counter is not fetched until Start.
void ModeSelectUnlockItem::Awake() { lockedStateDirty = true; }

void ModeSelectUnlockItem::OnEnable() { lockedStateDirty = true; }

void ModeSelectUnlockItem::Start() {
  bodyCounter = engine::Ref<StatCounter>(TaggedComponent<StatCounter>("BodyCounter"));
}

void ModeSelectUnlockItem::Update() {
  if (!lockedStateDirty) return;
  // Cleared before the update, so the button is worked out once for each time it is marked, not
  // every frame.
  lockedStateDirty = false;
  UpdateButton();
}

void ModeSelectUnlockItem::EnsureLookups() {
  // Each reference is looked up again only when it is not live, so a lookup that found nothing is
  // retried on the next call.
  if (!Live(storeItem)) storeItem = engine::Ref<StoreItem>(Store::GetStoreItem(unlockModeItem));
  if (!Live(uiMenuManager)) uiMenuManager = engine::Ref<UIMenuManager>(UIMenuManager::GetInstance());
}

void ModeSelectUnlockItem::UpdateButton() {
  EnsureLookups();
  if (!Live(bodyCounter)) engine::Log::Warning("ModeSelectUnlockItem.UpdateButton(): no body counter; counting 0 kills.");
  // The count is widened to 64 bits before subtracting. With 500 needed and 620 counted the result
  // is -120, which unlocks just as 0 does.
  const std::int64_t killsLeft = static_cast<std::int64_t>(unlockKills) - CountOf(bodyCounter);
  const StoreItem* item = Live(storeItem);
  engine::TextMesh* text = Live(unlockText);
  engine::Renderer* textRenderer = text ? text->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  UIElement* button = Live(uiElement);
  UIElement* lockedButton = Live(lockedUIIElement);
  // Ownership unlocks whatever the kill count is; without a store item, kills alone decide.
  if (killsLeft <= 0 || (item && item->GetOwned())) {
    if (text) text->text.clear();
    SetRendererShown(Live(scoreText), true);
    SetRendererShown(textRenderer, false);
    if (button) button->Enable();
    if (lockedButton) lockedButton->Disable();
    // This is reported on each update that finds the mode unlocked, not just on the change from
    // locked.
    InGameAchievementManager::ReportAchievement("mode_mad", achievementValue);
    return;
  }
  if (text) text->text = LockedText(killsLeft);
  // The unlock text and the score text are never both switched on: each branch shows one and hides
  // the other.
  SetRendererShown(textRenderer, true);
  SetRendererShown(Live(scoreText), false);
  if (button) button->Disable();
  if (lockedButton) lockedButton->Enable();
}

void ModeSelectUnlockItem::PressedLocked() {
  EnsureLookups();
  UIMenuManager* manager = Live(uiMenuManager);
  if (!manager) {
    engine::Log::Warning("ModeSelectUnlockItem.PressedLocked(): no menu manager; the press is ignored.");
    return;
  }
  manager->TransitionMenuBackground(MenuName(startScreenBackgroundMenu), TransitionType::Back,
                                    TransitionOptions::TransitionBoth);
  // The store menu is pushed before the message, so it lies beneath the message on the menu stack.
  manager->TransitionToMenu(Live(storeMainMenu), TransitionType::Back, StackOptions::Push,
                            TransitionOptions::TransitionOffOnly);
  manager->TransitionToMenu(Live(lockedMessage), TransitionType::Forward, StackOptions::Push,
                            TransitionOptions::TransitionOnOnly);
  // The callback goes on the menu the manager holds under this name, which is why the popup is
  // looked up and not taken from lockedMessage.
  const UIMenu* popup = manager->GetMenu(MenuName(lockedMessage));
  auto* slot = popup ? popup->gameObject()->GetComponent<MessageCallback>() : nullptr;
  // The transitions above have already been made by now; without a slot only the callback is left
  // out.
  if (!slot) return;
  // Bound through a handle: a popup that outlives this button calls nothing.
  slot->callback = [self = engine::Ref<ModeSelectUnlockItem>(this)] {
    if (ModeSelectUnlockItem* item = Live(self)) item->ProceedToStore();
  };
}

// It makes no lookups of its own but uses the manager and item that PressedLocked or UpdateButton
// found earlier. If the manager, menu or StoreMenu component is missing, nothing happens.
void ModeSelectUnlockItem::ProceedToStore() {
  const UIMenuManager* manager = Live(uiMenuManager);
  const UIMenu* menu = manager ? manager->GetMenu(MenuName(storeUnlockMenu)) : nullptr;
  auto* store = menu ? menu->gameObject()->GetComponent<StoreMenu>() : nullptr;
  if (store) store->LoadMenuAsync(StackOptions::Pop, TransitionOptions::TransitionBoth, Live(storeItem));
}

void RegisterModeSelectUnlockItemClass() {
  using K = ModeSelectUnlockItem::UnlockModeKills;
  engine::ClassDB::Enum<K>("ModeSelectUnlockItem.UnlockModeKills",
                           {{"Timebomb", K::Timebomb}, {"Arcade", K::Arcade}, {"Survival", K::Survival}, {"Max", K::Max}});
  // The body counter, store item, menu manager and dirty flag are not registered, as they are
  // filled in at run time.
  engine::ClassDB::Class<ModeSelectUnlockItem, engine::Behaviour>("ModeSelectUnlockItem")
      .Field("unlockKills", &ModeSelectUnlockItem::unlockKills)
      .Field("unlockModeItem", &ModeSelectUnlockItem::unlockModeItem)
      .Field("unlockText", &ModeSelectUnlockItem::unlockText)
      .Field("scoreText", &ModeSelectUnlockItem::scoreText)
      .Field("uiElement", &ModeSelectUnlockItem::uiElement)
      .Field("lockedUIIElement", &ModeSelectUnlockItem::lockedUIIElement)
      .Field("achievementValue", &ModeSelectUnlockItem::achievementValue)
      .Field("startScreenBackgroundMenu", &ModeSelectUnlockItem::startScreenBackgroundMenu)
      .Field("storeMainMenu", &ModeSelectUnlockItem::storeMainMenu)
      .Field("storeUnlockMenu", &ModeSelectUnlockItem::storeUnlockMenu)
      .Field("lockedMessage", &ModeSelectUnlockItem::lockedMessage)
      .Method("UpdateButton", &ModeSelectUnlockItem::UpdateButton)
      .Method("PressedLocked", &ModeSelectUnlockItem::PressedLocked)
      .Method("ProceedToStore", &ModeSelectUnlockItem::ProceedToStore);
}

}  // namespace game
