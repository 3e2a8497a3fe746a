#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace game {

class StatCounter;
class StoreItem;
class UIElement;
class UIMenu;
class UIMenuManager;

// One mode-select button of the start screen: locked until the lifetime kill count reaches its
// threshold or the store item that unlocks every mode is owned. A press on the locked button
// explains the lock and offers the store.
class ModeSelectUnlockItem final : public engine::Behaviour {
 public:
  enum class UnlockModeKills : std::int32_t { Timebomb = 250, Arcade = 500, Survival = 1000, Max = 1000 };

  // Scene data.
  std::int32_t unlockKills = static_cast<std::int32_t>(UnlockModeKills::Timebomb);
  std::string unlockModeItem = "unlock_modes";
  // Tells the kills still needed.
  engine::Ref<engine::TextMesh> unlockText;
  // The mode's score line, shown only when unlocked.
  engine::Ref<engine::Renderer> scoreText;
  engine::Ref<UIElement> uiElement;
  // The button shown while locked.
  engine::Ref<UIElement> lockedUIIElement;
  std::int32_t achievementValue = 0;
  engine::Ref<UIMenu> startScreenBackgroundMenu;
  engine::Ref<UIMenu> storeMainMenu;
  // The store menu that lists the unlock item.
  engine::Ref<UIMenu> storeUnlockMenu;
  // The popup that explains the lock.
  engine::Ref<UIMenu> lockedMessage;

  // State.
  // The lifetime body count, found in the first frame on the object tagged "BodyCounter".
  engine::Ref<StatCounter> bodyCounter;
  // The button is refreshed at the next frame.
  bool lockedStateDirty = true;
  engine::Ref<UIMenuManager> uiMenuManager;
  engine::Ref<StoreItem> storeItem;

  // The line of a locked button: "1,000 kills to unlock", "1 kill to unlock".
  [[nodiscard]] static std::string LockedText(std::int64_t killsLeft);

  void UpdateButton();
  // The locked button's press: the store's main menu behind the lock popup, whose button leads on
  // to the store.
  void PressedLocked();
  // The lock popup's callback: the store menu of the unlock item, focused on it.
  void ProceedToStore();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  // Takes the store item and the menu manager when still missing.
  void EnsureLookups();
};

void RegisterModeSelectUnlockItemClass();

}  // namespace game
