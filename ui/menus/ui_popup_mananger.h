#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/menus/menu_transition_types.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

// Marks the second menu manager, the one whose stack holds the popups, and shows and dismisses
// popups on it. Its manager must not be the main one.
class UIPopupMananger final : public engine::Behaviour {
 public:
  // The popup manager: the UIMenuManager on the object of the last UIPopupMananger created.
  [[nodiscard]] static UIMenuManager* GetInstance();
  [[nodiscard]] static UIMenuManager* popupMananger() { return GetInstance(); }

  // Brings the popup's menu on top of the popup stack, animated; answers the T of the popup that is
  // current afterwards (null when none is, or without a popup manager).
  template <typename T>
  static T* ShowPopup(T* popup, StackOptions stackOption);
  template <typename T>
  static T* ShowPopup(const std::string& popupName, StackOptions stackOption);
  // Pops the popup when it is the current one; a popup not on top is left alone.
  template <typename T>
  static void Dismiss(T* popup);

  void Awake() override;

 private:
  template <typename T>
  static T* CurrentPopup(const UIMenuManager& manager);
};

template <typename T>
T* UIPopupMananger::CurrentPopup(const UIMenuManager& manager) {
  UIMenu* current = manager.GetCurrentMenu();
  return current ? current->gameObject()->GetComponent<T>() : nullptr;
}

template <typename T>
T* UIPopupMananger::ShowPopup(T* popup, StackOptions stackOption) {
  UIMenuManager* manager = GetInstance();
  if (!manager || !popup) return nullptr;
  manager->TransitionToMenu(popup->gameObject()->template GetComponent<UIMenu>(), TransitionType::Forward, stackOption,
                            TransitionOptions::TransitionBoth);
  return CurrentPopup<T>(*manager);
}

template <typename T>
T* UIPopupMananger::ShowPopup(const std::string& popupName, StackOptions stackOption) {
  UIMenuManager* manager = GetInstance();
  if (!manager) return nullptr;
  manager->TransitionToMenu(popupName, TransitionType::Forward, stackOption, TransitionOptions::TransitionBoth);
  return CurrentPopup<T>(*manager);
}

template <typename T>
void UIPopupMananger::Dismiss(T* popup) {
  UIMenuManager* manager = GetInstance();
  if (!manager || !popup) return;
  const UIMenu* current = manager->GetCurrentMenu();
  if (current && current->gameObject() == popup->gameObject()) manager->PopTransitionMenu();
}

void RegisterUIPopupManangerClass();

}  // namespace game
