#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// One text of a language table: the key and its value.
struct LanguageString {
  std::string_view key;
  std::string_view value;
};

// The base of the language tables: a debug prefix, a name and the table's texts in declared order.
class Language {
 public:
  Language(std::string debugString, std::string languageName)
      : debugString(std::move(debugString)), languageName(std::move(languageName)) {}
  virtual ~Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  const std::string debugString;
  const std::string languageName;

  [[nodiscard]] virtual std::span<const LanguageString> Strings() const = 0;
};

}  // namespace game
