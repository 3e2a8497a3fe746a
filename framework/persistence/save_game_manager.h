#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/static_event.h"

namespace game {

// Decides when the owners of saved state load and save, and under which identity. It owns no
// saved data: owners register handlers with its static events, and it and the game's milestones
// raise them. There is one local player, "Player 1"; the player id (8 upper-case hex digits of its
// MD5 fingerprint) prefixes the per-player save files.
//
// On creation the first manager raises, in this order, the player-id, authentication and awake
// events. A handler registered later for the awake event, or for the authentication or player-id
// event once a player is authenticated, is called at once, so an owner loads as it registers.
class SaveGameManager final : public engine::Behaviour {
 public:
  // (player id, device id, authenticated)
  using SaveEvent = engine::StaticEvent<const std::string&, const std::string&, bool>;
  using SaveHandler = std::function<void(const std::string&, const std::string&, bool)>;
  // (new player id, old player id)
  using PlayerIDChangedEvent = engine::StaticEvent<const std::string&, const std::string&>;
  using PlayerIDChangedHandler = std::function<void(const std::string&, const std::string&)>;
  // File name or preference key to its handlers.
  using CloudSyncEvents = std::map<std::string, SaveEvent, std::less<>>;

  static constexpr std::string_view kPlayerName = "Player 1";
  static constexpr std::string_view kDeviceText = "not_used";

  // When set on the instance, raising any event does nothing (late registrations included).
  bool disableTrigger = false;

  [[nodiscard]] static SaveGameManager* instance();
  [[nodiscard]] static const std::string& playerID();
  [[nodiscard]] static const std::string& deviceID();
  [[nodiscard]] static bool authenticated();

  [[nodiscard]] static PlayerIDChangedEvent& onPlayerIDChangedEvent();
  [[nodiscard]] static SaveEvent& onAwakeEvent();
  [[nodiscard]] static SaveEvent& onAuthenticationChangedEvent();
  [[nodiscard]] static SaveEvent& onLevelEndedEvent();
  [[nodiscard]] static SaveEvent& onAchievementCompletedEvent();
  [[nodiscard]] static SaveEvent& onRankIncreasedEvent();
  [[nodiscard]] static SaveEvent& onStoreItemPurchasedEvent();
  [[nodiscard]] static SaveEvent& onSaveStoreEvent();
  [[nodiscard]] static CloudSyncEvents& onCloudSyncDocumentEvent();
  [[nodiscard]] static CloudSyncEvents& onCloudSyncKeyValueEvent();

  // Appends the handler; then, with a manager present, raises it alone at once when the event is
  // the awake event, or the authentication event with a player authenticated. A handler bound to
  // `owner` stops running once that object is destroyed; remove it with the event's Remove.
  static void RegistrationHelper(SaveEvent& event, const engine::Object* owner, SaveHandler handler);
  template <typename T>
  static void RegistrationHelper(SaveEvent& event, T* owner,
                                 void (T::*method)(const std::string&, const std::string&, bool)) {
    event.Add(owner, method);
    RaiseLate(event,
              [owner, method](const std::string& p, const std::string& d, bool a) { (owner->*method)(p, d, a); });
  }
  // Appends the handler; with a manager present and a player authenticated, calls it at once
  // with the current player id as the new one and "" as the old.
  static void RegistrationHelper(PlayerIDChangedEvent& event, const engine::Object* owner,
                                 PlayerIDChangedHandler handler);
  template <typename T>
  static void RegistrationHelper(PlayerIDChangedEvent& event, T* owner,
                                 void (T::*method)(const std::string&, const std::string&)) {
    event.Add(owner, method);
    CallPlayerIDLate([owner, method](const std::string& n, const std::string& o) { (owner->*method)(n, o); });
  }
  // Adds the handler under the key; nothing is called.
  static void RegistrationHelper(CloudSyncEvents& events, std::string_view key, const engine::Object* owner,
                                 SaveHandler handler);

  // Calls the handlers in order with (player id, device id, authenticated), then, with
  // `writePlayerPrefs`, writes the preference store. Does nothing without a manager, with no
  // handlers or while the instance's disableTrigger is set.
  static void Trigger(SaveEvent& handlers, bool writePlayerPrefs);
  static void Trigger(const SaveHandler& handler, bool writePlayerPrefs);

  [[nodiscard]] static bool InstanceExists();
  // The hook for a cloud copy that is not yet downloaded; always true here.
  [[nodiscard]] static bool FileReadyToRead(std::string_view saveFileName, bool debugSave);

  // The 32 upper-case hex digits of the MD5 digest of the text's characters, each taken as its
  // low 8 bits (UTF-16 code units, as the identities were first hashed).
  [[nodiscard]] static std::string Fingerprint(std::string_view text);

  void Awake() override;
  void OnAuthenticationChanged(const std::string& newPlayerIdentifier);
  // Raises the handlers of every changed key that has some, in order.
  void OnKeyValueStoreDidChange(std::span<const std::string> changedKeys);
  void OnEntitlementsMissing();

 private:
  static void RaiseLate(SaveEvent& event, const SaveHandler& handler);
  static void CallPlayerIDLate(const PlayerIDChangedHandler& handler);
  [[nodiscard]] static bool TriggerAllowed();
  static void WritePreferences(bool writePlayerPrefs);
};

void RegisterSaveGameManagerClass();

}  // namespace game
