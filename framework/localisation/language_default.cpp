/*
 * Exposes the default texts as a static table, so returned spans stay valid.
 */
#include "framework/localisation/language_default.h"

#include <array>

namespace game {

std::span<const LanguageString> LanguageDefault::Strings() const {
  static constexpr std::array<LanguageString, 1> kStrings{{{"PLURAL_MISSION", PLURAL_MISSION}}};
  return kStrings;
}

}  // namespace game
