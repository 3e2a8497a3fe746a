#pragma once

#include "framework/localisation/language.h"

namespace game {

// The language loaded first. Its only text is the plural of "mission".
class LanguageDefault final : public Language {
 public:
  static constexpr std::string_view PLURAL_MISSION = "[INSERT] missions|[INSERT] mission|[INSERT] missions";

  LanguageDefault() : Language("DEF_", "Default") {}
  [[nodiscard]] std::span<const LanguageString> Strings() const override;
};

}  // namespace game
