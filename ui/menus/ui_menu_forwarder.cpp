/*
 * Passes each menu operation on to the manager held in currentMenuManager, fetched anew on every
 * call. The stack, the backgrounds and the timing stay with the manager, so no menu state is kept
 * here. The returned floats are the manager's transition lengths in seconds, handed back
 * unchanged.
 */
#include "ui/menus/ui_menu_forwarder.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "ui/menus/menu_operation_bindings.h"
#include "ui/menus/transition_to_menu_parameters.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

// Hands over the menu's name rather than the pointer, so a reference to a template reaches the
// registered copy of that name. A null menu is dropped here, because the manager would take it as
// the empty name and show no menu.
void UIMenuForwarder::ShowMenu(UIMenu* menu, StackOptions stackOption) {
  UIMenuManager* manager = CurrentMenuManager();
  if (!manager || !menu) return;
  manager->ShowMenu(menu->gameObject()->name(), stackOption);
}

void UIMenuForwarder::ShowMenu(const std::string& menuName, StackOptions stackOption) {
  if (UIMenuManager* manager = CurrentMenuManager()) manager->ShowMenu(menuName, stackOption);
}

float UIMenuForwarder::TransitionToMenu(const TransitionToMenuParameters& parameters) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToMenu(parameters) : 0.0f;
}

// Unlike ShowMenu, a null menu is passed on: the manager turns it into the empty name, which takes
// the current menu off and leaves none.
float UIMenuForwarder::TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption,
                                        TransitionOptions transitionOption) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToMenu(menu, type, stackOption, transitionOption) : 0.0f;
}

float UIMenuForwarder::TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToMenu(menu, type, stackOption) : 0.0f;
}

// The manager fills in TransitionBoth for the option not given here.
float UIMenuForwarder::TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToMenu(menuName, type, stackOption) : 0.0f;
}

float UIMenuForwarder::TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption,
                                        TransitionOptions transitionOption) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToMenu(menuName, type, stackOption, transitionOption) : 0.0f;
}

float UIMenuForwarder::TransitionMenuBackground(const std::string& backgroundName, TransitionType type,
                                                TransitionOptions transitionOption) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionMenuBackground(backgroundName, type, transitionOption) : 0.0f;
}

void UIMenuForwarder::PopMenu() {
  if (UIMenuManager* manager = CurrentMenuManager()) manager->PopMenu();
}

// The type comes from the manager's defaultTransitionType, and one entry is popped.
float UIMenuForwarder::PopTransitionMenu() {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->PopTransitionMenu() : 0.0f;
}

float UIMenuForwarder::PopTransitionMenu(TransitionType type) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->PopTransitionMenu(type) : 0.0f;
}

float UIMenuForwarder::PopTransitionMenu(TransitionType type, int popCount) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->PopTransitionMenu(type, popCount) : 0.0f;
}

// The 0 answered here can also come from the manager, when its stack holds fewer than two entries.
float UIMenuForwarder::TransitionToBottomMenu(TransitionType type) {
  UIMenuManager* manager = CurrentMenuManager();
  return manager ? manager->TransitionToBottomMenu(type) : 0.0f;
}

// BindMenuOperations is given the manager's class builder as well, so an operation is bound for
// both classes in one place.
void RegisterUIMenuForwarderClass() {
  auto builder = engine::ClassDB::Class<UIMenuForwarder, engine::Behaviour>("UIMenuForwarder");
  builder.Field("currentMenuManager", &UIMenuForwarder::currentMenuManager)
      .Method("SetCurrentMenuManager", &UIMenuForwarder::SetCurrentMenuManager);
  BindMenuOperations(builder);
}

}  // namespace game
