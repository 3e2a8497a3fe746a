#pragma once

#include "engine/storage/file_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Player preferences: 32-bit ints, floats and strings under string keys, kept in one JSON file of
// a FileStore. Each key holds one kind; a getter of another kind answers its default (GetFloat of
// an int key included), and a setter replaces the value and its kind.
//
// Loading: a missing file is an empty store. A file that is not a JSON object, or is larger than
// kMaxFileBytes, is logged as an error, kept aside under kDamagedFileName (a later damaged file
// under kDamagedFileName plus ".2", ".3", ..., so that none replaces another), and the store
// starts empty. A folder at kFileName is logged and left alone; a link, a pipe or a device there
// is not read (logged) and is replaced at the next save. An entry of the wrong kind (a bool, a null, an int beyond 32 bits, a number beyond the
// float range or even beyond a double) is skipped with a warning; the other entries are kept.
//
// Changes stay in memory until Save(), or Flush(), which the host calls at orderly shutdown and
// the destructor calls too.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr std::string_view kDamagedFileName = "preferences.json.damaged";  // FileStore::KeepAside's name
  // Far above what any set of preferences holds; a larger file is not read into memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  // Reads the file at once.
  explicit PreferenceStore(FileStore files);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the world set, or one that keeps nothing (sets are ignored, gets answer their
  // defaults) when none is set. Not owning; a store that is the instance clears it when destroyed.
  [[nodiscard]] static PreferenceStore& Instance();
  static void SetInstance(PreferenceStore* store);

  void SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  // Non-finite values are refused (JSON cannot hold them) with an error; the old value is kept.
  void SetFloat(std::string_view key, float value);
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // Keys and texts must be UTF-8; others are refused with an error and the old value is kept.
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now, changed or not. False when it could not be written (the values stay in
  // memory, still unsaved) and always for the store that keeps nothing.
  bool Save();
  // Saves when something changed since the last save.
  bool Flush();
  [[nodiscard]] bool IsDirty() const { return dirty_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeepsNothing {};

  explicit PreferenceStore(KeepsNothing);
  void Load();
  void KeepDamagedFileAside(std::string_view why);
  [[nodiscard]] bool AcceptsKey(std::string_view method, std::string_view key) const;
  void Put(std::string_view key, Value value);
  template <typename T>
  [[nodiscard]] const T* Find(std::string_view key) const;

  std::optional<FileStore> files_;  // none for the store that keeps nothing
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
