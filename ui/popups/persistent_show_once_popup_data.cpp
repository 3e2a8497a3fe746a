/*
 * Keeps the names of the popups already shown in memory and turns them into one preference string
 * and back. Start subscribes Load and Save to the SaveGameManager events and OnDestroy takes them
 * off again, so the two must be changed together. MarkPopupAsShown touches only popupsShown, which
 * reaches the preference with the next Save, while ResetData triggers a save itself. The reader
 * splits at the separator and drops empty pieces, which is why names that are empty or hold the
 * separator are refused. ResetTutorials only passes a reset on to the registry.
 */
#include "ui/popups/persistent_show_once_popup_data.h"

#include <algorithm>
#include <charconv>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/platform.h"
#include "engine/storage/preference_store.h"
#include "framework/build_config/debug_configs.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/utilities/live.h"
#include "framework/utilities/player_prefs_keys.h"
#include "progression/scene_transfer/persistant_data_singleton.h"

namespace game {

namespace {

constexpr std::string_view kType = "PersistentShowOncePopupData";
const std::string_view kKey = PlayerPrefsKeys::SHOW_ONCE_POPUPS_SAVE;

// The pieces between separators, empty ones dropped.
std::vector<std::string_view> Pieces(std::string_view text) {
  // The pieces are views into the caller's text and must not outlive it.
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    // When no separator is left, find answers npos, which is cut to the text's length; begin then
    // becomes size + 1 and ends the loop. The text "a,,b," gives the pieces a and b.
    const std::size_t end = std::min(text.find(PersistentShowOncePopupData::separator[0], begin), text.size());
    if (end > begin) pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return pieces;
}

// A count is a plain decimal number of at most 31 bits, nothing before or after it.
bool ParseCount(std::string_view piece, std::int32_t& count) {
  const char* last = piece.data() + piece.size();
  const auto [end, error] = std::from_chars(piece.data(), last, count);
  // Each test catches another kind of bad text: 2147483648 overflows and sets the error, "12x"
  // stops before the end, and "-1" parses but is negative.
  return error == std::errc() && end == last && count >= 0;
}

}  // namespace

PersistentShowOncePopupData* PersistentShowOncePopupData::Find() {
  PersistantDataSingleton* persistent = PersistantDataSingleton::GetInstance();
  return persistent ? persistent->gameObject()->GetComponent<PersistentShowOncePopupData>() : nullptr;
}

bool PersistentShowOncePopupData::HasShownPopup(std::string_view popupName) const {
  // Outside a debug build the switch has no effect, so scene data with it left on still shows each
  // popup once there.
  if (alwaysShow && engine::Platform::isDebugBuild()) return false;
  return std::find(popupsShown.begin(), popupsShown.end(), popupName) != popupsShown.end();
}

void PersistentShowOncePopupData::MarkPopupAsShown(std::string_view popupName) {
  if (popupName.find(separator[0]) != std::string_view::npos) {
    engine::Log::Error("{}.MarkPopupAsShown(): the popup name '{}' holds the separator '{}' and cannot be saved",
                       kType, popupName, separator[0]);
    return;
  }
  // The saved count would include an empty name, but Pieces would drop it. For the names "a" and
  // "" the count is 2 with one name to read, so Parse would fail and Load would delete the key.
  if (popupName.empty()) {
    engine::Log::Error("{}.MarkPopupAsShown(): an empty popup name cannot be saved", kType);
    return;
  }
  // A repeated mark is ignored, so the list does not grow with it.
  if (std::find(popupsShown.begin(), popupsShown.end(), popupName) != popupsShown.end()) return;
  popupsShown.emplace_back(popupName);
}

void PersistentShowOncePopupData::ResetData() {
  popupsShown.clear();
  SaveGameManager::Trigger([this](const std::string& p, const std::string& d, bool a) { Save(p, d, a); }, false);
}

// The names "a" and "b" give "ID_POPUPS_SHOWN,2,a,b," and an empty list gives
// "ID_POPUPS_SHOWN,0,". The count lets Parse notice a text that was cut short.
std::string PersistentShowOncePopupData::Serialise(const std::vector<std::string>& names) {
  std::string text(ID_POPUPS_SHOWN);
  text += separator[0];
  text += std::to_string(names.size());
  text += separator[0];
  for (const std::string& name : names) {
    text += name;
    text += separator[0];
  }
  return text;
}

bool PersistentShowOncePopupData::Parse(std::string_view text, std::vector<std::string>& names) {
  const std::vector<std::string_view> pieces = Pieces(text);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Pieces ahead of the marker are skipped. A text without any marker therefore counts as valid
    // and adds no names.
    if (pieces[i] != ID_POPUPS_SHOWN) continue;
    std::int32_t count = 0;
    if (i + 1 >= pieces.size() || !ParseCount(pieces[i + 1], count)) return false;
    // Steps over the marker and the count to the first name. For the pieces marker, 2, a, b the
    // index goes from 0 to 2, the names are read at 2 and 3, and it ends at 4.
    i += 2;
    for (std::int32_t k = 0; k < count; ++k, ++i) {
      if (i >= pieces.size()) return false;
      // Copied into a string of its own, as the piece only views the text. A name equal to the
      // marker is taken as a name here, because the counted names are not compared with it.
      names.emplace_back(pieces[i]);
    }
    --i;  // the loop's step moves past the last name
  }
  return true;
}

void PersistentShowOncePopupData::Save(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                       bool /*authenticated*/) {
  engine::PreferenceStore::Instance().SetString(kKey, Serialise(popupsShown));
}

void PersistentShowOncePopupData::Load(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                       bool /*authenticated*/) {
  engine::PreferenceStore& preferences = engine::PreferenceStore::Instance();
  // No key means nothing was saved yet, which is no error; the list stays as it is.
  if (!preferences.HasKey(kKey)) return;
  // Parse appends, so names marked before the load are kept.
  if (Parse(preferences.GetString(kKey), popupsShown)) return;
  engine::Log::Error("{}", kLoadFailed);
  // Without the deletion the same broken text would fail at every load. Names read before the
  // fault stay in the list, and the next Save writes them in a valid text.
  preferences.DeleteKey(kKey);
}

void PersistentShowOncePopupData::DeleteSaveData(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                                 bool /*authenticated*/) {
  engine::PreferenceStore::Instance().DeleteKey(kKey);
}

void PersistentShowOncePopupData::Start() {
  using T = PersistentShowOncePopupData;
  // The deletion is requested before Load is registered; the other way round, Load could fill the
  // list from the old save first.
  if (DebugConfigs::TestResetSaveBuild())
    SaveGameManager::Trigger([this](const std::string& p, const std::string& d, bool a) { DeleteSaveData(p, d, a); },
                             false);
  registered_ = true;
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), this, &T::Load);
  SaveGameManager::onCloudSyncKeyValueEvent()[std::string(kKey)].Add(this, &T::Load);
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), this, &T::Save);
}

void PersistentShowOncePopupData::OnDestroy() {
  // An object destroyed before its Start has no handlers to remove.
  if (!registered_) return;
  using T = PersistentShowOncePopupData;
  SaveGameManager::onAwakeEvent().Remove(this, &T::Load);
  SaveGameManager::onLevelEndedEvent().Remove(this, &T::Save);
  auto& keyValues = SaveGameManager::onCloudSyncKeyValueEvent();
  // Looked up with find, because operator[] would add an empty entry for the key during teardown.
  if (const auto found = keyValues.find(kKey); found != keyValues.end()) found->second.Remove(this, &T::Load);
}

void ResetTutorials::Awake() {
  // A live reference from the scene is kept and Find is only the fallback. It may answer null, and
  // ResetSaveData then does nothing.
  if (!Live(persistentShowOncePopupData)) persistentShowOncePopupData = PersistentShowOncePopupData::Find();
}

void ResetTutorials::ResetSaveData() {
  if (PersistentShowOncePopupData* registry = Live(persistentShowOncePopupData)) registry->ResetData();
}

void RegisterPersistentShowOncePopupDataClass() {
  engine::ClassDB::Class<PersistentShowOncePopupData, engine::Behaviour>("PersistentShowOncePopupData")
      .Field("popupsShown", &PersistentShowOncePopupData::popupsShown)
      .Field("alwaysShow", &PersistentShowOncePopupData::alwaysShow)
      .Method("ResetData", &PersistentShowOncePopupData::ResetData);
}

void RegisterResetTutorialsClass() {
  engine::ClassDB::Class<ResetTutorials, engine::Behaviour>("ResetTutorials")
      .Field("persistentShowOncePopupData", &ResetTutorials::persistentShowOncePopupData)
      .Method("ResetSaveData", &ResetTutorials::ResetSaveData);
}

}  // namespace game
