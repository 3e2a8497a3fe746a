/*
 * Keeps preferences in a map in memory and carries them to and from one JSON object in a file.
 * Construction loads the file straight into the map; setters check the key and then go through a
 * single write path that raises the dirty flag only on a real change, and getters look up by key
 * and kind. Saving rebuilds the whole document from the map, and the flag falls only once the
 * write has succeeded, so a failed save is tried again by the next flush. A store without files
 * refuses each set before it reaches the map, so its getters find nothing.
 */
#include "engine/storage/preference_store.h"

#include "engine/core/log.h"
#include "engine/storage/json_number.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

// Not owned: whoever sets it keeps the store alive, and a store's destructor clears it only when
// it points to that store.
PreferenceStore* g_instance = nullptr;

// Rejects what JSON text cannot carry: stray continuation bytes, overlong forms, surrogates and
// code points beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  // Decodes by hand: the lead byte gives the length, its payload bits and the least code point
  // that needs that length. E2 82 AC starts with point 2, then becomes 0x82 and 0x20AC, which is
  // at least 0x800 and so passes.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the least value 0x80 for two bytes, so this overlong form
    // is refused.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// A number beyond a double stops the JSON parser for the whole file. Before parsing, each one is
// replaced by an object holding its text under this key, so that it costs only its own entry.
const std::string kBeyondDoubleKey = std::string(1, '\0') + "beyond a double";

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The text with every number token that overflows a double wrapped as above; none when there is none.
std::optional<std::string> WrapNumbersBeyondADouble(std::string_view text) {
  std::optional<std::string> out;
  std::size_t copied = 0;
  bool inString = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (inString) {
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      // Digits inside strings are never taken for numbers. The index may step past the end after a
      // final backslash, which just ends the loop.
      i += c == '\\' ? 2 : 1;
      inString = c != '"';
      continue;
    }
    if (c == '"') {
      inString = true;
      ++i;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsNumberCharacter(text[end])) ++end;
    // The copy gives strtod the terminating null that a string_view does not promise.
    const std::string token(text.substr(i, end - i));
    char* parsed = nullptr;
    const double value = std::strtod(token.c_str(), &parsed);
    // Only a token that strtod consumes whole is wrapped: 1e999 is, while 1e999- stays as it is
    // for the parser to reject.
    if (std::isinf(value) && parsed == token.c_str() + token.size()) {
      if (!out) out.emplace();
      out->append(text.substr(copied, i - copied));
      // The null character is written as a JSON escape, since a raw control character is not
      // allowed in a JSON string. Once parsed, the key equals kBeyondDoubleKey.
      out->append("{\"\\u0000beyond a double\": \"").append(token).append("\"}");
      copied = end;
    }
    i = end;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

// Expects a value that Load() could not convert. An integer or float that gets here has therefore
// failed its range check, and the text says so without testing again.
std::string WhyNotAValue(const Json& value) {
  if (value.is_object() && value.size() == 1 && value.contains(kBeyondDoubleKey)) {
    return value.at(kBeyondDoubleKey).get<std::string>() + " is beyond the range of a double";
  }
  if (value.is_number_integer()) return value.dump() + " is beyond the 32-bit range";
  if (value.is_number_float()) return value.dump() + " is beyond the float range";
  const std::string_view kind = value.type_name();
  const bool vowel = kind.starts_with('a') || kind.starts_with('o');
  return fmt::format("{} {} is not an int, float or string", vowel ? "an" : "a", kind);
}

}  // namespace

// Load() runs in the body, when the files, the map and the flag have all been initialised.
PreferenceStore::PreferenceStore(FileStore files) : files_(std::move(files)) { Load(); }

PreferenceStore::PreferenceStore(KeepsNothing) {}

// Unsaved changes are written before the instance pointer is cleared. Destroying a store that is
// not the instance leaves the pointer alone.
PreferenceStore::~PreferenceStore() {
  Flush();
  if (g_instance == this) g_instance = nullptr;
}

PreferenceStore& PreferenceStore::Instance() {
  static PreferenceStore keepsNothing{KeepsNothing{}};
  return g_instance != nullptr ? *g_instance : keepsNothing;
}

void PreferenceStore::SetInstance(PreferenceStore* store) { g_instance = store; }

void PreferenceStore::Load() {
  if (!files_->IsTaken(kFileName)) return;
  if (files_->IsFolder(kFileName)) {
    Log::Error("PreferenceStore.Load(): '{}' is not a file (a folder, say), left it alone and started from defaults",
               kFileName);
    return;
  }
  ReadFault fault = ReadFault::None;
  const auto text = files_->ReadText(kFileName, kMaxFileBytes, &fault);
  // Only the size fault counts as damage. After another read failure the file stays at its name
  // and the store starts empty.
  if (!text && fault == ReadFault::TooLarge) {
    return KeepDamagedFileAside(fmt::format("it is larger than {} bytes", kMaxFileBytes));
  }
  if (!text) {
    Log::Error("PreferenceStore.Load(): could not read '{}', started from defaults", kFileName);
    return;
  }
  const auto wrapped = WrapNumbersBeyondADouble(*text);
  // With exceptions off, a syntax error comes back as a discarded value, which the next line
  // tests.
  const Json document = Json::parse(wrapped ? *wrapped : *text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return KeepDamagedFileAside("it is not valid JSON");
  if (!document.is_object()) return KeepDamagedFileAside("it is not a JSON object");

  // Entries go into the map directly rather than through Put(), so loading does not make the store
  // dirty. A skipped entry stays in the file until the next save, which writes only what the map
  // holds.
  for (const auto& [key, value] : document.items()) {
    std::optional<Value> entry;
    if (value.is_number_integer()) {
      // A failed conversion leaves the entry empty and so leads to the warning: 3000000000 is
      // above 2147483647 and is skipped, not truncated.
      if (const auto number = Int32FromJson(value)) entry = *number;
    } else if (value.is_number_float()) {
      if (const auto number = FloatFromJson(value)) entry = *number;
    } else if (value.is_string()) {
      entry = value.get<std::string>();
    }
    if (entry) {
      values_.emplace(key, std::move(*entry));
    } else {
      Log::Warning("PreferenceStore.Load(): skipped '{}': {}", key, WhyNotAValue(value));
    }
  }
}

void PreferenceStore::KeepDamagedFileAside(std::string_view why) {
  if (const auto aside = files_->KeepAside(kFileName)) {
    Log::Error("PreferenceStore.Load(): '{}' is damaged ({}), kept it aside as '{}' and started from defaults",
               kFileName, why, *aside);
  } else {
    Log::Error("PreferenceStore.Load(): '{}' is damaged ({}), could not keep it aside, started from defaults",
               kFileName, why);
  }
}

bool PreferenceStore::AcceptsKey(std::string_view method, std::string_view key) const {
  // The store that keeps nothing ignores sets without a log line.
  if (!files_) return false;
  if (IsUtf8(key)) return true;
  Log::Error("PreferenceStore.{}(): refused a key that is not UTF-8, kept the old values", method);
  return false;
}

// Variants of different kinds compare unequal, so int 1 replaced by float 1.0 counts as a change.
// Setting an equal value leaves the flag alone and spares a write. NaN, which differs even from
// itself, is stopped earlier by SetFloat().
void PreferenceStore::Put(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    found->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

// Null both for an absent key and for one holding another kind, which is how getters come to their
// defaults. The pointer is into the map, so it must not be kept across a set or delete.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  if (AcceptsKey("SetInt", key)) Put(key, value);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!AcceptsKey("SetFloat", key)) return;
  if (!std::isfinite(value)) {
    Log::Error("PreferenceStore.SetFloat(): refused {} for '{}', kept the old value", value, key);
    return;
  }
  Put(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!AcceptsKey("SetString", key)) return;
  if (!IsUtf8(value)) {
    Log::Error("PreferenceStore.SetString(): refused a text that is not UTF-8 for '{}', kept the old value", key);
    return;
  }
  Put(key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Deleting an absent key changes nothing, so it does not cause a write.
void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!files_) return false;
  // Starting from an object makes an empty store write {} and not null, which Load() would treat
  // as damage.
  Json document = Json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<float>(&value)) {
      // The kind survives the round trip: 1.0f is dumped as 1.0, which parses as a float, whereas
      // the int 1 is dumped as 1.
      document[key] = JsonFloat(*number);
    } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      document[key] = *integer;
    } else {
      document[key] = std::get<std::string>(value);
    }
  }
  // Everything held is UTF-8 already; replacing is only the guard that keeps dump from throwing.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!files_->WriteText(kFileName, text)) {
    Log::Error("PreferenceStore.Save(): could not write '{}', kept the values in memory", kFileName);
    return false;
  }
  // Reached only after a successful write, so after a failure Flush() still sees unsaved changes.
  dirty_ = false;
  return true;
}

bool PreferenceStore::Flush() { return dirty_ ? Save() : true; }

}  // namespace engine
