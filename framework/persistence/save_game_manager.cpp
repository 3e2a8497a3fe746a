/*
 * Holds the current manager and the identity it derives in function-local statics, and hands that
 * identity to handlers that other objects register. Awake fills this state in a fixed order: the
 * instance, without which Trigger drops its events, then the device id, then the player id through
 * OnAuthenticationChanged, and last the awake event. Handlers registered afterwards may get their
 * call from RegistrationHelper, through RaiseLate or CallPlayerIDLate. A world reset blanks the
 * identity and marks the cloud dictionaries for emptying.
 */
#include "framework/persistence/save_game_manager.h"

#include <cstdint>
#include <utility>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/services/md5.h"
#include "engine/storage/preference_store.h"
#include "framework/build_config/debug_configs.h"
#include "framework/persistence/utf8_text.h"

namespace game {
namespace {

// Kept as one value so that a reset can replace it whole and Trigger can copy it whole. Awake sets
// the instance and device id, OnAuthenticationChanged the other two.
struct Identity {
  engine::Ref<SaveGameManager> instance;
  std::string playerID;
  std::string deviceID;
  bool authenticated = false;
};

// Built on first use, so it exists even for callers that run during static initialization.
Identity& Current() {
  static Identity identity;
  return identity;
}

// Each event clears itself when a world is created.
struct SaveEvents {
  SaveGameManager::PlayerIDChangedEvent playerIDChanged;
  SaveGameManager::SaveEvent awake;
  SaveGameManager::SaveEvent authenticationChanged;
  SaveGameManager::SaveEvent levelEnded;
  SaveGameManager::SaveEvent achievementCompleted;
  SaveGameManager::SaveEvent rankIncreased;
  SaveGameManager::SaveEvent storeItemPurchased;
  SaveGameManager::SaveEvent saveStore;
};

SaveEvents& Events() {
  static SaveEvents events;
  return events;
}

struct CloudDictionaries {
  SaveGameManager::CloudSyncEvents documents;
  SaveGameManager::CloudSyncEvents keyValues;
};

// The dictionaries hold events that unregister their own resets when destroyed, which must not
// happen while the world's resets run: the reset only marks them, the next access empties them.
bool& CloudDictionariesStale() {
  static bool stale = false;
  return stale;
}

// The first access after a reset clears both maps, so a reference or iterator to an entry must not
// be kept across a world change.
CloudDictionaries& Dictionaries() {
  static CloudDictionaries dictionaries;
  if (CloudDictionariesStale()) {
    CloudDictionariesStale() = false;
    dictionaries.documents.clear();
    dictionaries.keyValues.clear();
  }
  return dictionaries;
}

// Without the blank identity, the next manager's player-id event would report the previous world's
// player as the old id.
const engine::ResetOnWorld kReset([] {
  Current() = Identity{};
  CloudDictionariesStale() = true;
});

// Decodes UTF-8 into UTF-16 code units and keeps the low 8 bits of each.
std::string LowBytesOfUtf16(std::string_view text) {
  // Validating first lets the loop below trust each lead byte for the length and index the
  // continuation bytes without a bounds check.
  const std::string valid = ValidUtf8(text);
  std::string out;
  out.reserve(valid.size());
  std::size_t i = 0;
  while (i < valid.size()) {
    const auto lead = static_cast<std::uint8_t>(valid[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shifted mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9, which comes out as one byte.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(valid[i + k]) & 0x3Fu);
    i += length;
    // Code points past the 16-bit range become a surrogate pair and so give two bytes. U+1F600 has
    // v = 0xF600, the pair D83D DE00, and the output 3D 00.
    if (cp >= 0x10000) {
      const std::uint32_t v = cp - 0x10000;
      out.push_back(static_cast<char>((0xD800u + (v >> 10)) & 0xFFu));
      out.push_back(static_cast<char>((0xDC00u + (v & 0x3FFu)) & 0xFFu));
    } else {
      out.push_back(static_cast<char>(cp & 0xFFu));
    }
  }
  return out;
}

}  // namespace

SaveGameManager* SaveGameManager::instance() { return Current().instance.Get(); }
const std::string& SaveGameManager::playerID() { return Current().playerID; }
const std::string& SaveGameManager::deviceID() { return Current().deviceID; }
bool SaveGameManager::authenticated() { return Current().authenticated; }

SaveGameManager::PlayerIDChangedEvent& SaveGameManager::onPlayerIDChangedEvent() { return Events().playerIDChanged; }
SaveGameManager::SaveEvent& SaveGameManager::onAwakeEvent() { return Events().awake; }
SaveGameManager::SaveEvent& SaveGameManager::onAuthenticationChangedEvent() { return Events().authenticationChanged; }
SaveGameManager::SaveEvent& SaveGameManager::onLevelEndedEvent() { return Events().levelEnded; }
SaveGameManager::SaveEvent& SaveGameManager::onAchievementCompletedEvent() { return Events().achievementCompleted; }
SaveGameManager::SaveEvent& SaveGameManager::onRankIncreasedEvent() { return Events().rankIncreased; }
SaveGameManager::SaveEvent& SaveGameManager::onStoreItemPurchasedEvent() { return Events().storeItemPurchased; }
SaveGameManager::SaveEvent& SaveGameManager::onSaveStoreEvent() { return Events().saveStore; }
SaveGameManager::CloudSyncEvents& SaveGameManager::onCloudSyncDocumentEvent() { return Dictionaries().documents; }
SaveGameManager::CloudSyncEvents& SaveGameManager::onCloudSyncKeyValueEvent() { return Dictionaries().keyValues; }

// A manager that is still referenced but already destroyed counts as absent, so a new one can take
// over in Awake.
bool SaveGameManager::InstanceExists() {
  const SaveGameManager* manager = instance();
  return manager && !manager->IsDestroyed();
}

// The existence test must come first, as it guards the dereference after it.
bool SaveGameManager::TriggerAllowed() { return InstanceExists() && !instance()->disableTrigger; }

void SaveGameManager::WritePreferences(bool writePlayerPrefs) {
  if (writePlayerPrefs) engine::PreferenceStore::Instance().Save();
}

void SaveGameManager::Trigger(SaveEvent& handlers, bool writePlayerPrefs) {
  if (!TriggerAllowed() || handlers.Empty()) return;
  // Copies: a handler may change the identity.
  const Identity now = Current();
  // The handlers run before the preference write, so what they put into the store is part of that
  // write.
  handlers.Invoke(now.playerID, now.deviceID, now.authenticated);
  WritePreferences(writePlayerPrefs);
}

void SaveGameManager::Trigger(const SaveHandler& handler, bool writePlayerPrefs) {
  // An empty std::function would throw when called, so it is turned away here.
  if (!TriggerAllowed() || !handler) return;
  const Identity now = Current();
  handler(now.playerID, now.deviceID, now.authenticated);
  WritePreferences(writePlayerPrefs);
}

void SaveGameManager::RaiseLate(SaveEvent& event, const SaveHandler& handler) {
  if (!InstanceExists()) return;
  // The event is recognised by its address, so these must be the accessors' own objects. Events
  // such as level-ended mark a moment and are not replayed to latecomers.
  if (&event == &onAwakeEvent() || (&event == &onAuthenticationChangedEvent() && authenticated())) {
    Trigger(handler, false);
  }
}

void SaveGameManager::CallPlayerIDLate(const PlayerIDChangedHandler& handler) {
  if (!InstanceExists() || !authenticated() || !handler) return;
  // Copied because playerID() refers to shared state, which the handler may change while it still
  // reads its argument.
  const std::string id = playerID();
  handler(id, std::string());
}

void SaveGameManager::RegistrationHelper(SaveEvent& event, const engine::Object* owner, SaveHandler handler) {
  // Add gets the handler without a move, because the late call below still needs it.
  event.Add(owner, handler);
  RaiseLate(event, handler);
}

void SaveGameManager::RegistrationHelper(PlayerIDChangedEvent& event, const engine::Object* owner,
                                         PlayerIDChangedHandler handler) {
  event.Add(owner, handler);
  CallPlayerIDLate(handler);
}

void SaveGameManager::RegistrationHelper(CloudSyncEvents& events, std::string_view key, const engine::Object* owner,
                                         SaveHandler handler) {
  // The map's transparent comparison finds the key without building a string; one is made only for
  // a key seen for the first time. Later handlers for the same key join the same event.
  auto it = events.find(key);
  if (it == events.end()) it = events.try_emplace(std::string(key)).first;
  it->second.Add(owner, std::move(handler));
}

bool SaveGameManager::FileReadyToRead(std::string_view /*saveFileName*/, bool /*debugSave*/) { return true; }

std::string SaveGameManager::Fingerprint(std::string_view text) { return engine::Md5Hex(LowBytesOfUtf16(text), true); }

void SaveGameManager::Awake() {
  // A second manager leaves before it touches the store or the identity, so the first one stays in
  // charge.
  if (InstanceExists()) {
    engine::Log::Error("SaveGameManager.Awake(): There are two SaveGameManagers!");
    return;
  }
  // The wipe precedes every event, so owners that load in their handlers find the store already
  // empty.
  if (DebugConfigs::debugConfig() == DebugConfig::TestResetSave) engine::PreferenceStore::Instance().DeleteAll();
  Current().instance = this;
  if (!transform()->parent()) gameObject()->world().DontDestroyOnLoad(gameObject());
  // Set before any event is raised, since Trigger passes it to the handlers. It is hashed from a
  // constant, so it is the same on every device.
  Current().deviceID = Fingerprint(kDeviceText);
  OnAuthenticationChanged(std::string(kPlayerName));
  Trigger(onAwakeEvent(), false);
}

// Stores the new identity before raising anything, so handlers that call playerID() or
// authenticated() see the new state. There is no check for an unchanged identifier: repeating one
// raises both events again, with equal old and new ids. On the first call after a reset the old id
// is empty.
void SaveGameManager::OnAuthenticationChanged(const std::string& newPlayerIdentifier) {
  Current().authenticated = true;
  const std::string oldID = Current().playerID;
  // The local copies keep the event's arguments steady even if a handler changes the identity.
  const std::string newID = Fingerprint(newPlayerIdentifier).substr(0, 8);
  Current().playerID = newID;
  PlayerIDChangedEvent& changed = onPlayerIDChangedEvent();
  if (!changed.Empty()) changed.Invoke(newID, oldID);
  Trigger(onAuthenticationChangedEvent(), false);
}

void SaveGameManager::OnKeyValueStoreDidChange(std::span<const std::string> changedKeys) {
  CloudSyncEvents& events = onCloudSyncKeyValueEvent();
  for (const std::string& key : changedKeys) {
    // Keys without handlers are skipped, and a key listed twice raises its handlers twice.
    if (auto it = events.find(key); it != events.end()) Trigger(it->second, false);
  }
}

void SaveGameManager::OnEntitlementsMissing() {
  engine::Log::Error(
      "SaveGameManager.OnEntitlementsMissing() iCloud entitlements missing. iCloud will not be available.");
}

void RegisterSaveGameManagerClass() {
  engine::ClassDB::Class<SaveGameManager, engine::Behaviour>("SaveGameManager")
      .Field("disableTrigger", &SaveGameManager::disableTrigger)
      .Method("OnAuthenticationChanged", &SaveGameManager::OnAuthenticationChanged)
      .Method("OnEntitlementsMissing", &SaveGameManager::OnEntitlementsMissing);
}

}  // namespace game
