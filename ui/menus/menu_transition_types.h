#pragma once

#include <cstdint>

namespace game {

// The arguments of every menu change (UIMenuManager.TransitionType, .TransitionOptions and
// .StackOptions); save and scene files write them by these names.

// Which of each menu's transition entries play; the manager gives it no other meaning.
enum class TransitionType : std::int32_t { Forward = 0, Back = 1, ForwardAlternative = 2 };

// Which of the old and the new menu animate.
enum class TransitionOptions : std::int32_t {
  TransitionBoth = 0,    // old animated off, new animated on
  TransitionOnOnly = 1,  // old deactivated at once, new animated on
  TransitionOffOnly = 2, // old animated off, new switched on without animation
  BothInstant = 3,       // old deactivated at once, new switched on without animation
};

// What happens to a non-empty menu stack before the new menu is pushed.
enum class StackOptions : std::int32_t { Push = 0, Pop = 1, Clear = 2 };

[[nodiscard]] constexpr bool AnimatesOff(TransitionOptions option) {
  return option == TransitionOptions::TransitionBoth || option == TransitionOptions::TransitionOffOnly;
}
[[nodiscard]] constexpr bool AnimatesOn(TransitionOptions option) {
  return option == TransitionOptions::TransitionBoth || option == TransitionOptions::TransitionOnOnly;
}

[[nodiscard]] constexpr const char* TransitionTypeName(TransitionType type) {
  switch (type) {
    case TransitionType::Forward: return "Forward";
    case TransitionType::Back: return "Back";
    case TransitionType::ForwardAlternative: return "ForwardAlternative";
  }
  return "";
}

// Registers the three enums under their nested names.
void RegisterMenuTransitionEnums();

}  // namespace game
