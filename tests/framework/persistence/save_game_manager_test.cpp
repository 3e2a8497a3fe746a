/*
 * Drives the save manager through registering handlers, creating the manager and raising its
 * events. The events, the identity and the current manager are reached statically, so each test
 * depends on the fresh world its fixture builds. Handlers write labelled lines into an event log,
 * which lets order, count and arguments be compared as plain strings. Preferences live in a
 * temporary folder and are installed before a manager is created, as are the build values it
 * reads.
 */
#include "framework/persistence/save_game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/md5.h"
#include "engine/storage/preference_store.h"
#include "framework/build_config/build_parameters.h"
#include "framework/game_types.h"
#include "support/event_log.h"
#include "tests/engine/storage/temp_folder.h"

namespace {

using game::SaveGameManager;
using testing_support::EventLog;

// The first eight characters of the fingerprint of "Player 1", which the last test spells out in
// full.
constexpr const char* kPlayerID = "97C51E88";
constexpr const char* kDeviceID = "B3825DF282B81F008B13983FB43FFB57";

struct SaveGameManagerTest : testing::Test {
  SaveGameManagerTest() {
    game::RegisterGameTypes();
    engine::PreferenceStore::SetInstance(&preferences);
    // The first scene carries the build values before the manager, which reads one.
    MakeBuildParameters(game::DebugConfig::Release);
  }
  // This body runs before the members are destroyed, so the static pointer is cleared while the
  // store still exists. The world is then torn down with no store installed.
  ~SaveGameManagerTest() override { engine::PreferenceStore::SetInstance(nullptr); }

  // A handler that notes "<label>:<player id>:<device id>:<authenticated>".
  SaveGameManager::SaveHandler Note(const std::string& label) {
    // The label is copied because the handler outlives this call, while the log is reached through
    // the fixture itself.
    return [this, label](const std::string& player, const std::string& device, bool authenticated) {
      events.Add(label + ":" + player + ":" + device + ":" + (authenticated ? "true" : "false"));
    };
  }
  // Notes the new id and then the old one. The first id has no predecessor, so its line ends in a
  // bare colon, "id:97C51E88:".
  SaveGameManager::PlayerIDChangedHandler NoteIDs(const std::string& label) {
    return [this, label](const std::string& now, const std::string& before) {
      events.Add(label + ":" + now + ":" + before);
    };
  }

  // A manager on a root object, its scene-data flag set before it is created.
  SaveGameManager* MakeManager(bool disableTrigger = false) {
    // Creation is held back until EndBuild, so a flag set in between is already in place when the
    // manager wakes and would raise its first events.
    world.BeginBuild();
    auto* manager = world.CreateGameObject("SaveGameManager")->AddComponent<SaveGameManager>();
    manager->disableTrigger = disableTrigger;
    world.EndBuild();
    return manager;
  }

  void MakeBuildParameters(game::DebugConfig config) {
    world.BeginBuild();
    world.CreateGameObject("Build")->AddComponent<game::BuildParameters>()->debugConfigSetting = config;
    world.EndBuild();
  }

  // The line that a Note handler with this label writes once the player is authenticated.
  std::string Auth(const std::string& label) const { return label + ":" + kPlayerID + ":" + kDeviceID + ":true"; }

  // Declared first because the store below is built on its path. Members are destroyed in reverse,
  // so the folder also outlasts the store.
  engine::test_support::TempFolder folder;
  engine::PreferenceStore preferences{engine::FileStore(folder.Path())};
  engine::World world;
  engine::LogCapture log;
  EventLog events;
};

TEST_F(SaveGameManagerTest, CreationRaisesPlayerIDThenAuthenticationThenAwake) {
  // Registered in the opposite order to the expected one, so the list below shows the manager's
  // own sequence and not the order of registration.
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr, Note("awake"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onAuthenticationChangedEvent(), nullptr, Note("auth"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onPlayerIDChangedEvent(), nullptr, NoteIDs("id"));
  // A control: creation does not raise this event, so its label must be missing from the list.
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), nullptr, Note("level"));
  EXPECT_TRUE(events.entries.empty()) << "nothing is raised before a manager exists";

  MakeManager();
  EXPECT_EQ(events.entries,
            (std::vector<std::string>{std::string("id:") + kPlayerID + ":", Auth("auth"), Auth("awake")}));
  EXPECT_EQ(SaveGameManager::playerID(), kPlayerID);
  EXPECT_EQ(SaveGameManager::deviceID(), kDeviceID);
  EXPECT_TRUE(SaveGameManager::authenticated());
  EXPECT_TRUE(SaveGameManager::InstanceExists());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveGameManagerTest, ALateRegistrationIsCalledAtOnce) {
  MakeManager();
  // Each of these three handlers runs inside its own registration call, so here the order of the
  // lines is the order of registration.
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr, Note("awake"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onAuthenticationChangedEvent(), nullptr, Note("auth"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onPlayerIDChangedEvent(), nullptr, NoteIDs("id"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onRankIncreasedEvent(), nullptr, Note("rank"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncDocumentEvent(), "store.save", nullptr, Note("doc"));
  EXPECT_EQ(events.entries,
            (std::vector<std::string>{Auth("awake"), Auth("auth"), std::string("id:") + kPlayerID + ":"}))
      << "a milestone event and a cloud document wait for their raise";

  events.Clear();
  // The handler that stayed silent at registration runs now, which shows that it was stored and
  // not dropped.
  SaveGameManager::Trigger(SaveGameManager::onRankIncreasedEvent(), false);
  EXPECT_EQ(events.entries, std::vector<std::string>{Auth("rank")});
}

TEST_F(SaveGameManagerTest, AHandlerRegisteredTwiceRunsTwice) {
  MakeManager();
  // Both registrations pass the same handler and neither replaces the other, so code that
  // registers again gets a double run.
  const auto handler = Note("level");
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), nullptr, handler);
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), nullptr, handler);
  SaveGameManager::Trigger(SaveGameManager::onLevelEndedEvent(), false);
  EXPECT_EQ(events.CountOf(Auth("level")), 2);
}

TEST_F(SaveGameManagerTest, DisableTriggerSilencesEveryRaise) {
  // The flag has to stop three paths: the raise during creation ("early"), the immediate call on
  // late registration ("late" and "auth"), and explicit triggers, both of an event and of a single
  // handler.
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr, Note("early"));
  MakeManager(true);
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr, Note("late"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onAuthenticationChangedEvent(), nullptr, Note("auth"));
  SaveGameManager::Trigger(SaveGameManager::onAwakeEvent(), true);
  SaveGameManager::Trigger(Note("own"), false);
  EXPECT_TRUE(events.entries.empty());
  EXPECT_EQ(SaveGameManager::playerID(), kPlayerID) << "the identity is still set";
}

TEST_F(SaveGameManagerTest, TriggerWritesThePreferencesAfterTheHandlers) {
  MakeManager();
  SaveGameManager::RegistrationHelper(SaveGameManager::onSaveStoreEvent(), nullptr,
                                      [](const std::string&, const std::string&, bool) {
                                        engine::PreferenceStore::Instance().SetInt("STORE_COINS", 250);
                                      });
  // The second argument decides whether the preferences are written. With false, the handler's
  // change stays in memory and the store remains dirty.
  SaveGameManager::Trigger(SaveGameManager::onSaveStoreEvent(), false);
  EXPECT_TRUE(preferences.IsDirty()) << "without the flag nothing is written";
  SaveGameManager::Trigger(SaveGameManager::onSaveStoreEvent(), true);
  EXPECT_FALSE(preferences.IsDirty());
  // A second store on the same folder has to load from disk, so finding 250 proves that the value
  // reached the file.
  const engine::PreferenceStore reread{engine::FileStore(folder.Path())};
  EXPECT_EQ(reread.GetInt("STORE_COINS"), 250);
}

TEST_F(SaveGameManagerTest, AnOwnersOwnHandlerRunsThroughTheSamePath) {
  // With no manager yet, the handler is neither run nor kept for later, so only "delete" appears
  // in the list.
  SaveGameManager::Trigger(Note("before"), false);
  MakeManager();
  SaveGameManager::Trigger(Note("delete"), false);
  EXPECT_EQ(events.entries, std::vector<std::string>{Auth("delete")});
}

TEST_F(SaveGameManagerTest, TestResetSaveWipesTheKeysBeforeTheFirstLoad) {
  preferences.SetInt("STORE", 1);
  preferences.SetString("SHOW_ONCE", "intro");
  // Starts as true so that the test also fails if the awake handler never runs.
  bool keysAtLoad = true;
  // The look at the store happens inside the awake event, so the keys must be gone by then and not
  // merely by the end of creation.
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr,
                                      [&](const std::string&, const std::string&, bool) {
                                        const auto& store = engine::PreferenceStore::Instance();
                                        keysAtLoad = store.HasKey("STORE") || store.HasKey("SHOW_ONCE");
                                      });
  // Takes over from the Release values made by the fixture. It must come before the manager, which
  // reads the configuration while it is being created.
  MakeBuildParameters(game::DebugConfig::TestResetSave);
  MakeManager();
  EXPECT_FALSE(keysAtLoad);
}

TEST_F(SaveGameManagerTest, OtherConfigurationsKeepTheKeys) {
  preferences.SetInt("STORE", 1);
  // Test is a separate value from TestResetSave, and only the latter may wipe the keys.
  MakeBuildParameters(game::DebugConfig::Test);
  MakeManager();
  EXPECT_TRUE(preferences.HasKey("STORE"));
}

TEST_F(SaveGameManagerTest, ASecondManagerOnlyLogs) {
  SaveGameManager* first = MakeManager();
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), nullptr, Note("awake"));
  // The late registration above has already called the handler once, and that line must go before
  // the second manager is watched.
  events.Clear();
  MakeManager();
  EXPECT_TRUE(events.entries.empty());
  EXPECT_EQ(SaveGameManager::instance(), first);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveGameManager.Awake(): There are two SaveGameManagers!"));
}

TEST_F(SaveGameManagerTest, ARootManagerSurvivesSceneLoads) {
  // The helper does not mark the object persistent, so the manager must have done it.
  EXPECT_TRUE(MakeManager()->gameObject()->IsPersistent());
}

TEST_F(SaveGameManagerTest, AHandlerOfADestroyedOwnerNoLongerRuns) {
  MakeManager();
  engine::GameObject* owner = world.CreateGameObject("Owner");
  // Passing an owner ties the handler to that object's life. The other tests pass null, which
  // leaves a handler without an owner to end it.
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), owner, Note("level"));
  world.DestroyImmediate(owner);
  SaveGameManager::Trigger(SaveGameManager::onLevelEndedEvent(), false);
  EXPECT_TRUE(events.entries.empty());
}

TEST_F(SaveGameManagerTest, ChangedKeysRaiseTheirHandlersInOrder) {
  SaveGameManager* manager = MakeManager();
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncKeyValueEvent(), "SHOW_ONCE", nullptr, Note("show"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncKeyValueEvent(), "REVIEW", nullptr, Note("review"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncKeyValueEvent(), "REVIEW", nullptr, Note("again"));
  // The raise follows the order of this list, not that of registration: REVIEW comes first
  // although SHOW_ONCE was registered first. Within one key, handlers run in registration order,
  // and a key without handlers is passed over.
  const std::vector<std::string> changed{"REVIEW", "UNKNOWN", "SHOW_ONCE"};
  manager->OnKeyValueStoreDidChange(changed);
  EXPECT_EQ(events.entries, (std::vector<std::string>{Auth("review"), Auth("again"), Auth("show")}));
}

TEST_F(SaveGameManagerTest, EachWorldStartsWithoutManagerIdentityOrHandlers) {
  MakeManager();
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncDocumentEvent(), "store.save", nullptr, Note("doc"));
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), nullptr, Note("level"));
  // Constructing another world is enough to reset the static state, even though the first world
  // and its manager still exist.
  engine::World next;
  EXPECT_FALSE(SaveGameManager::InstanceExists());
  EXPECT_EQ(SaveGameManager::playerID(), "");
  EXPECT_FALSE(SaveGameManager::authenticated());
  EXPECT_TRUE(SaveGameManager::onLevelEndedEvent().Empty());
  EXPECT_TRUE(SaveGameManager::onCloudSyncDocumentEvent().empty());
}

TEST_F(SaveGameManagerTest, TheEntitlementsReportIsLogged) {
  MakeManager()->OnEntitlementsMissing();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "SaveGameManager.OnEntitlementsMissing() iCloud entitlements missing. iCloud will not be "
                           "available."));
}

TEST(SaveGameManagerFingerprintTest, CharactersAreHashedByTheirLowEightBits) {
  EXPECT_EQ(SaveGameManager::Fingerprint("Player 1"), "97C51E883C8EF965397B07D867E86106");
  // Characters are taken as UTF-16 units, not as UTF-8 bytes: U+00E9 gives the single byte E9 and
  // not C3 A9. Dropping the upper half means that different texts can share a fingerprint.
  EXPECT_EQ(SaveGameManager::Fingerprint("é"), engine::Md5Hex("\xE9", true));
  EXPECT_EQ(SaveGameManager::Fingerprint("€"), engine::Md5Hex("\xAC", true)) << "U+20AC keeps 0xAC";
  // U+1F3AF less 0x10000 is 0xF3AF. Its upper ten bits, 0x3C, give D83C and its lower ten, 0x3AF,
  // give DFAF, so one visible character adds two bytes to the hash.
  EXPECT_EQ(SaveGameManager::Fingerprint("🎯"), engine::Md5Hex("\x3C\xAF", true)) << "a surrogate pair, D83C DFAF";
}

}  // namespace
