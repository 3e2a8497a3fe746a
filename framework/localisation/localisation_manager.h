#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/static_event.h"
#include "framework/localisation/language.h"

namespace game {

// Turns keys into the texts of the current language. A key no language defines is its own text.
// Texts may embed keys in brackets ("Go [ID_A]!"), expanded three levels deep; "[INSERT]" marks
// where values go; "PLURAL_" keys hold forms by count and "SPECIAL_" keys tables matched by a
// value's endings. The tables are built at the first use (the default language) and live for the
// run; ChangeLanguage adds to them.
class LocalisationManager {
 public:
  using StringMap = std::map<std::string, std::string, std::less<>>;
  using PluralsMap = std::map<std::string, std::vector<std::string>, std::less<>>;
  using SpecialMap = std::map<std::string, StringMap, std::less<>>;

  // When set, plain texts are stored as the language's debug prefix + key + "_" + text.
  static inline bool debugStrings = false;
  static constexpr std::string_view defaultInsertTag = "[INSERT]";
  static inline const std::vector<std::string> defaultInsertTagArray{std::string(defaultInsertTag)};
  static constexpr std::int32_t maxRecursiveDepth = 3;
  static constexpr std::string_view IDPrefix = "ID_";
  static constexpr std::string_view specialPrefix = "SPECIAL_";
  static constexpr std::string_view specialKeyDefault = "DEFAULT";
  static constexpr std::string_view pluralPrefix = "PLURAL_";
  static constexpr char openIDTag = '[';
  static constexpr char closeIDTag = ']';
  static constexpr std::array<char, 2> splitCharacters{'[', ']'};
  static constexpr std::array<char, 1> pluralDivider{'|'};

  [[nodiscard]] static const StringMap& stringMap();
  [[nodiscard]] static const PluralsMap& pluralsMap();
  [[nodiscard]] static const SpecialMap& specialMap();
  [[nodiscard]] static const Language& defaultLanguage();
  [[nodiscard]] static const Language& CurrentLanguage();
  // Raised after a language is loaded.
  [[nodiscard]] static engine::StaticEvent<>& onLanguageChanged();

  // "" for an empty key.
  [[nodiscard]] static std::string GetLocalisedString(std::string_view key);
  [[nodiscard]] static std::string GetLocalisedString(std::int32_t maxDepth, std::string_view key);
  [[nodiscard]] static std::string GetLocalisedString(std::string_view mainStringId,
                                                      const std::vector<std::string>& toInsert);

  // One value replaces every "[INSERT]"; none removes them; with more, each placeholder takes the
  // value of its position, or the last value when there are fewer values than placeholders.
  [[nodiscard]] static std::string InsertValueString(std::string_view mainString,
                                                     const std::vector<std::string>& toInsert);
  // The positional form with the given placeholders as cut marks; with fewer than two values
  // every "[INSERT]" is removed instead.
  [[nodiscard]] static std::string InsertValueString(std::string_view mainString,
                                                     const std::vector<std::string>& splitInsertTag,
                                                     const std::vector<std::string>& toInsert);
  // One value replaces every `tag`; more are inserted in order; none removes every "[INSERT]".
  [[nodiscard]] static std::string InsertValueStringCustomTag(std::string_view mainString, std::string_view tag,
                                                              const std::vector<std::string>& toInsert);

  // The form for the value rounded up (its absolute value; the last form serves every higher
  // count) with the value, or "", in its "[INSERT]". Without such a plural: the value directly
  // followed by the ID's text. `format` is "" (the shortest form: 3, 2.5) or fixed decimals such
  // as "0" or "0.00"; another format is logged and the shortest form used.
  [[nodiscard]] static std::string GetPluralString(float value, std::string_view pluralID, bool includeValue,
                                                   std::string_view format);
  // The text of the longest ending of `value` that the key's table matches, else its "DEFAULT"
  // text, else the value; the key itself when it has no table.
  [[nodiscard]] static std::string GetSpecialString(std::string_view key, std::string_view value);
  // The "SPECIAL_PLACE" text for the number with the number inserted (1st, 2nd, 112th...).
  [[nodiscard]] static std::string GetPlaceString(std::int32_t value);

  static void ChangeLanguage(std::shared_ptr<const Language> language);
  [[nodiscard]] static std::span<const LanguageString> GetStringFields(const Language& language);
  static void ChangeString(std::string_view key, std::string newValue);
  // Expands the bracketed keys of `text` that contain "ID_", `depthLeft` levels deep.
  [[nodiscard]] static std::string Process(std::string text, std::int32_t depthLeft);
};

}  // namespace game
