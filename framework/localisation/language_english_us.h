#pragma once

#include "framework/localisation/language.h"

namespace game {

// American English: the default texts already are, so it defines none.
class LanguageEnglishUS final : public Language {
 public:
  LanguageEnglishUS() : Language("ENG_", "EnglishUS") {}
  [[nodiscard]] std::span<const LanguageString> Strings() const override { return {}; }
};

}  // namespace game
