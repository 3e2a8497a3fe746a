/*
 * Holds one list of menu operations as a template, so that each class offering them registers the
 * same names and signatures with its class builder.
 */
#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "ui/menus/menu_transition_types.h"

namespace game {

// Forward declarations are enough, since the signatures below use these types only by pointer or
// reference.
class UIMenu;
struct TransitionToMenuParameters;

// Registers, callable by name, the menu operations that the menu manager and the components that
// forward to it share, with the same overloads on each.
template <typename C>
void BindMenuOperations(engine::ClassBuilder<C>& builder) {
  using T = TransitionType;
  using S = StackOptions;
  using O = TransitionOptions;
  // Each cast demands that exact signature from C, so a class lacking one of the overloads fails
  // to compile. The operations without a cast must stay free of overloads in C, or taking their
  // address becomes ambiguous.
  builder.Method("ShowMenu", static_cast<void (C::*)(UIMenu*, S)>(&C::ShowMenu))
      .Method("ShowMenu", static_cast<void (C::*)(const std::string&, S)>(&C::ShowMenu))
      .Method("TransitionToMenu", static_cast<float (C::*)(const TransitionToMenuParameters&)>(&C::TransitionToMenu))
      .Method("TransitionToMenu", static_cast<float (C::*)(UIMenu*, T, S, O)>(&C::TransitionToMenu))
      .Method("TransitionToMenu", static_cast<float (C::*)(UIMenu*, T, S)>(&C::TransitionToMenu))
      .Method("TransitionToMenu", static_cast<float (C::*)(const std::string&, T, S)>(&C::TransitionToMenu))
      .Method("TransitionToMenu", static_cast<float (C::*)(const std::string&, T, S, O)>(&C::TransitionToMenu))
      .Method("TransitionMenuBackground", &C::TransitionMenuBackground)
      .Method("PopMenu", &C::PopMenu)
      .Method("PopTransitionMenu", static_cast<float (C::*)()>(&C::PopTransitionMenu))
      .Method("PopTransitionMenu", static_cast<float (C::*)(T)>(&C::PopTransitionMenu))
      .Method("PopTransitionMenu", static_cast<float (C::*)(T, int)>(&C::PopTransitionMenu))
      .Method("TransitionToBottomMenu", &C::TransitionToBottomMenu);
}

}  // namespace game
