/*
 * Looks up, expands and fills in texts from one shared set of tables. Table access goes through
 * T(), which loads the default language at the first use, and ChangeLanguage() sorts a language's
 * texts by key prefix into plain, plural and special tables. A lookup runs its text through
 * Process(), which calls the lookup again for each bracketed "ID_" key with one level less. The
 * plural and place functions first choose a form, then hand it to InsertValueString().
 */
#include "framework/localisation/localisation_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/localisation/language_default.h"

namespace game {
namespace {

using LM = LocalisationManager;

struct Tables {
  bool loaded = false;
  LM::StringMap strings;
  LM::PluralsMap plurals;
  LM::SpecialMap specials;
  std::shared_ptr<const Language> current;
};

const std::shared_ptr<const Language>& DefaultLanguage() {
  static const std::shared_ptr<const Language> language = std::make_shared<LanguageDefault>();
  return language;
}

Tables& RawTables() {
  static Tables tables;
  return tables;
}

// Assigning a fresh Tables clears `loaded` too, so the next T() loads the default language again
// and earlier additions are gone.
const engine::ResetOnWorld kReset([] { RawTables() = Tables{}; });

// The tables, loading the default language at the first use.
Tables& T() {
  Tables& t = RawTables();
  if (!t.loaded) {
    // Set before the load, because ChangeLanguage() calls T() itself and would otherwise recurse
    // without end.
    t.loaded = true;
    t.current = DefaultLanguage();
    LM::ChangeLanguage(DefaultLanguage());
  }
  return t;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Every occurrence replaced, scanning on after each replacement.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` matches at every position, so the loop below would not end.
  if (from.empty()) return text;
  std::size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    at = text.find(from, at + to.size());
  }
  return text;
}

// Keeps empty pieces: "a||b" gives "a", "", "b", and an empty text gives one empty piece, so the
// result is never empty.
std::vector<std::string> SplitAt(std::string_view text, char divider) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(divider, start);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Cut at every occurrence of any of the marks (tried in order at each position; empty marks are
// ignored). Answers one piece more than there were cuts.
std::vector<std::string> SplitAtMarks(std::string_view text, const std::vector<std::string>& marks) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t matched = 0;
    for (const std::string& mark : marks) {
      if (!mark.empty() && text.substr(at, mark.size()) == mark) {
        matched = mark.size();
        break;
      }
    }
    if (matched == 0) {
      ++at;
      continue;
    }
    pieces.emplace_back(text.substr(start, at - start));
    at += matched;
    start = at;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// Piece 0, value 0, piece 1, value 1, ...: each cut takes the value of its position, or the last.
std::string Interleave(const std::vector<std::string>& pieces, const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    out += pieces[i];
    // `values` must hold at least one entry, or size() - 1 wraps round. Pieces a, b, c, d with
    // values 1, 2 give a1b2c2d.
    if (i + 1 < pieces.size()) out += values[std::min(i, values.size() - 1)];
  }
  return out;
}

// Digits after the point of a fixed-decimal format ("0", "0.0", "0.00", ...), or none.
std::optional<int> FixedDecimals(std::string_view format) {
  if (format.empty() || format.front() != '0') return std::nullopt;
  if (format.size() == 1) return 0;
  if (format[1] != '.' || format.size() == 2) return std::nullopt;
  for (char c : format.substr(2)) {
    if (c != '0') return std::nullopt;
  }
  return static_cast<int>(format.size() - 2);
}

std::string FormatNumber(float value, std::string_view format) {
  if (format.empty()) return fmt::format("{}", value);
  if (const auto decimals = FixedDecimals(format)) return fmt::format("{:.{}f}", value, *decimals);
  engine::Log::Warning(
      "LocalisationManager.GetPluralString(): the number format \"{}\" is not supported, used the "
      "shortest form",
      format);
  return fmt::format("{}", value);
}

// The form for a count: the value rounded up, taken as its absolute value; the last form for
// counts beyond the list and for values that round to no whole number.
std::size_t FormIndex(float value, std::size_t formCount) {
  const double n = std::fabs(std::ceil(static_cast<double>(value)));
  // Checked before the cast, since converting a NaN, an infinity or a too large value to an
  // integer is undefined. `formCount` must be at least 1. With three forms, 1.2 rounds up to index
  // 2, -1.5 gives 1, and 7 takes the last, 2.
  if (!std::isfinite(n) || n >= static_cast<double>(formCount)) return formCount - 1;
  return static_cast<std::size_t>(n);
}

}  // namespace

const LM::StringMap& LocalisationManager::stringMap() { return T().strings; }
const LM::PluralsMap& LocalisationManager::pluralsMap() { return T().plurals; }
const LM::SpecialMap& LocalisationManager::specialMap() { return T().specials; }
const Language& LocalisationManager::defaultLanguage() { return *DefaultLanguage(); }
// `current` is not null here: T() sets it and ChangeLanguage() refuses null. The reference holds
// only while something still owns that language.
const Language& LocalisationManager::CurrentLanguage() { return *T().current; }

engine::StaticEvent<>& LocalisationManager::onLanguageChanged() {
  static engine::StaticEvent<> event;
  return event;
}

std::span<const LanguageString> LocalisationManager::GetStringFields(const Language& language) {
  return language.Strings();
}

// Adds to the tables without clearing them, so a key the new language lacks keeps its earlier
// text.
void LocalisationManager::ChangeLanguage(std::shared_ptr<const Language> language) {
  if (!language) {
    engine::Log::Error("LocalisationManager.ChangeLanguage(): no language given, kept the current one");
    return;
  }
  Tables& t = T();
  t.current = std::move(language);
  for (const LanguageString& field : GetStringFields(*t.current)) {
    const std::string key(field.key);
    if (StartsWith(key, pluralPrefix)) {
      t.plurals[key] = SplitAt(field.value, pluralDivider[0]);
    } else if (StartsWith(key, specialPrefix)) {
      const std::vector<std::string> pieces = SplitAt(field.value, pluralDivider[0]);
      StringMap table;
      // Pieces are read as match and text in turn: "1|st|2|nd" maps 1 to st and 2 to nd. A last
      // piece without a partner is dropped.
      for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (!table.emplace(pieces[i], pieces[i + 1]).second) {
          engine::Log::Error(
              "LocalisationManager.ChangeLanguage(): the match \"{}\" stands twice in {}, kept the first", pieces[i],
              key);
        }
      }
      t.specials[key] = std::move(table);
    } else {
      t.strings[key] =
          debugStrings ? t.current->debugString + key + "_" + std::string(field.value) : std::string(field.value);
    }
  }
  // A form may itself be a key or hold bracketed keys. Resolving waits until the loop above is
  // done, as a plural may refer to a text declared after it. The resolved text is stored, so a
  // later ChangeString() does not reach it.
  for (auto& [key, forms] : t.plurals) {
    for (std::string& form : forms) form = GetLocalisedString(form);
  }
  // Comes last so that listeners read finished tables. The first T() passes here too, so an
  // ordinary lookup can raise the event.
  onLanguageChanged().Invoke();
}

void LocalisationManager::ChangeString(std::string_view key, std::string newValue) {
  // T() loads the default language first if needed, so the new value lands on top of it. It lasts
  // until a loaded language defines the key again or the tables are reset.
  T().strings[std::string(key)] = std::move(newValue);
}

std::string LocalisationManager::GetLocalisedString(std::string_view key) {
  if (key.empty()) return {};
  return GetLocalisedString(maxRecursiveDepth, key);
}

std::string LocalisationManager::GetLocalisedString(std::int32_t maxDepth, std::string_view key) {
  if (key.empty()) return {};
  const StringMap& strings = T().strings;
  const auto it = strings.find(key);
  // Expansion works on a copy, so the stored text keeps its brackets and follows later changes to
  // the keys it names.
  return Process(it != strings.end() ? it->second : std::string(key), maxDepth);
}

std::string LocalisationManager::GetLocalisedString(std::string_view mainStringId,
                                                    const std::vector<std::string>& toInsert) {
  return InsertValueString(GetLocalisedString(mainStringId), toInsert);
}

std::string LocalisationManager::Process(std::string text, std::int32_t depthLeft) {
  // The depth limit is what ends keys that refer to each other. With 3 left, a nested key is
  // looked up with 2, and at 0 the text comes back with its brackets still in it.
  if (depthLeft <= 0 || text.find(openIDTag) == std::string::npos) return text;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == splitCharacters[0] || text[i] == splitCharacters[1]) {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  for (const std::string& piece : pieces) {
    // Leaves "[INSERT]" in place for InsertValueString(), as it holds no "ID_".
    if (piece.find(IDPrefix) == std::string::npos) continue;
    const std::string bracketed = openIDTag + piece + closeIDTag;
    // Pieces also come from outside brackets, and a repeated key was already replaced at its first
    // turn.
    if (text.find(bracketed) == std::string::npos) continue;
    text = ReplaceAll(std::move(text), bracketed, GetLocalisedString(depthLeft - 1, piece));
  }
  return text;
}

std::string LocalisationManager::InsertValueString(std::string_view mainString,
                                                   const std::vector<std::string>& toInsert) {
  if (toInsert.empty()) return ReplaceAll(std::string(mainString), defaultInsertTag, "");
  if (toInsert.size() == 1) return ReplaceAll(std::string(mainString), defaultInsertTag, toInsert.front());
  return InsertValueString(mainString, defaultInsertTagArray, toInsert);
}

std::string LocalisationManager::InsertValueString(std::string_view mainString,
                                                   const std::vector<std::string>& splitInsertTag,
                                                   const std::vector<std::string>& toInsert) {
  if (toInsert.size() < 2) return ReplaceAll(std::string(mainString), defaultInsertTag, "");
  return Interleave(SplitAtMarks(mainString, splitInsertTag), toInsert);
}

std::string LocalisationManager::InsertValueStringCustomTag(std::string_view mainString, std::string_view tag,
                                                            const std::vector<std::string>& toInsert) {
  if (toInsert.size() == 1) return ReplaceAll(std::string(mainString), tag, toInsert.front());
  return InsertValueString(mainString, std::vector<std::string>{std::string(tag)}, toInsert);
}

std::string LocalisationManager::GetPluralString(float value, std::string_view pluralID, bool includeValue,
                                                 std::string_view format) {
  const PluralsMap& plurals = T().plurals;
  const auto it = plurals.find(pluralID);
  if (it == plurals.end()) return FormatNumber(value, format) + GetLocalisedString(pluralID);
  const std::vector<std::string>& forms = it->second;
  if (forms.empty()) return std::string(pluralID);
  const std::string& form = forms[FormIndex(value, forms.size())];
  // With the default PLURAL_MISSION, 0.4 in format "0.0" rounds up to form 1 and gives "0.4
  // mission". An empty value removes only the placeholder, so the space stays: " mission".
  return InsertValueString(form, {includeValue ? FormatNumber(value, format) : std::string()});
}

std::string LocalisationManager::GetSpecialString(std::string_view key, std::string_view value) {
  const SpecialMap& specials = T().specials;
  const auto table = specials.find(key);
  if (table == specials.end()) return std::string(key);
  const StringMap& matches = table->second;
  // Endings start at character boundaries only, never inside a UTF-8 sequence.
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    // The whole value is tried first, then ever shorter endings, so the longest match wins: for
    // 112 the order is "112", "12", "2".
    if (const auto m = matches.find(value.substr(i)); m != matches.end()) return m->second;
  }
  if (const auto d = matches.find(specialKeyDefault); d != matches.end()) return d->second;
  return std::string(value);
}

std::string LocalisationManager::GetPlaceString(std::int32_t value) {
  const std::string number = std::to_string(value);
  // The number picks the text by its ending, then fills that text's placeholder: 112 with
  // "[INSERT]th" gives "112th".
  return InsertValueString(GetSpecialString("SPECIAL_PLACE", number), {number});
}

}  // namespace game
