#pragma once

#include <string>
#include <utility>

#include "ui/menus/menu_transition_types.h"

namespace game {

// One menu change in one argument: what the message "TransitionToMenu" carries.
struct TransitionToMenuParameters {
  std::string menuName;  // the empty name: no menu
  TransitionType transitionType = TransitionType::Forward;
  StackOptions stackOption = StackOptions::Pop;
  TransitionOptions transitionOption = TransitionOptions::TransitionBoth;

  TransitionToMenuParameters() = default;
  TransitionToMenuParameters(std::string name, TransitionType type, StackOptions stack, TransitionOptions option)
      : menuName(std::move(name)), transitionType(type), stackOption(stack), transitionOption(option) {}
};

void RegisterTransitionToMenuParametersRecord();

}  // namespace game
