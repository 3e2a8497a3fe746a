#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ui/menus/menu_transition_types.h"

namespace game {

class UIMenu;
class UIMenuManager;
struct TransitionToMenuParameters;

// The menu-manager operations offered by a scene component, forwarded to the manager it holds
// (UIMenu: the manager that owns the menu; UIHelper: the main manager). This is what buttons bind
// to and what the message "TransitionToMenu" reaches on an object without a manager. Without a
// manager each operation does nothing and answers 0.
class UIMenuForwarder : public engine::Behaviour {
 public:
  engine::Ref<UIMenuManager> currentMenuManager;

  [[nodiscard]] UIMenuManager* CurrentMenuManager() const { return currentMenuManager.Get(); }
  void SetCurrentMenuManager(UIMenuManager* manager) { currentMenuManager = engine::Ref<UIMenuManager>(manager); }

  // Nothing when the menu is missing.
  void ShowMenu(UIMenu* menu, StackOptions stackOption);
  void ShowMenu(const std::string& menuName, StackOptions stackOption);
  float TransitionToMenu(const TransitionToMenuParameters& parameters);
  float TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption, TransitionOptions transitionOption);
  float TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption);
  float TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption);
  float TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption,
                         TransitionOptions transitionOption);
  float TransitionMenuBackground(const std::string& backgroundName, TransitionType type,
                                 TransitionOptions transitionOption);
  void PopMenu();
  float PopTransitionMenu();
  float PopTransitionMenu(TransitionType type);
  float PopTransitionMenu(TransitionType type, int popCount);
  float TransitionToBottomMenu(TransitionType type);

 protected:
  UIMenuForwarder() = default;
};

void RegisterUIMenuForwarderClass();

}  // namespace game
